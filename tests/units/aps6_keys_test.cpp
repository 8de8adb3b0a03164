// The immobilizer windows' own keys, without a diagnosis.
#include "units/security/TAPS6.h"
#include "widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows a real window and feeds it key events directly. GoogleTest builds a new fixture for each
// test, so command codes and focus do not carry over from one test to the next.
class Aps6Keys : public ::testing::Test
{
  protected:
    TAPS6 window;

    void SetUp() override
    {
        window.resize(1024, 700);
        window.show();
        // A failure here makes GoogleTest skip the test body, which relies on a shown window for
        // its popup checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The key goes to the widget holding the focus, or to the window when none does. sendEvent
    // returns after delivery, so the effect can be checked at once and the event may live on the
    // stack.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &e);
    }

    void release(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &e);
    }
};

} // namespace

TEST_F(Aps6Keys, FunctionKeysOpenTheLists)
{
    press(Qt::Key_F5);
    EXPECT_EQ(window.focusWidget(), window.ComboBox1);
    EXPECT_TRUE(window.ComboBox1->view()->isVisible());
    window.ComboBox1->hidePopup();
    press(Qt::Key_F6);
    EXPECT_EQ(window.focusWidget(), window.ComboBox2);
    EXPECT_TRUE(window.ComboBox2->view()->isVisible());
    window.ComboBox2->hidePopup();
}

// S and D (or the Cyrillic letters on those keys) hold their button down while pressed and give its command
// once; the release lets it up and gives the output list the focus.
struct HeldKeyCase
{
    int key;
    // True expects Button2 and SwitchOffCode, false Button3 and CommandCode.
    bool off;
};

TEST_F(Aps6Keys, LetterKeysPressTheButtons)
{
    // 0x042B and 0x0412 are the Cyrillic capitals on the S and D keys of a Russian keyboard.
    for (const HeldKeyCase c : {HeldKeyCase{Qt::Key_S, true}, HeldKeyCase{Qt::Key_D, false},
                                HeldKeyCase{0x042B, true}, HeldKeyCase{0x0412, false}}) {
        // All passes share one window, so the 4 left by the pass before must be cleared from both
        // codes.
        window.CommandCode = 0;
        window.SwitchOffCode = 0;
        window.ComboBox1->setCurrentIndex(3);
        // Moves the focus off the list, so that finding it there at the end proves the release put
        // it back.
        window.Button1->setFocus();
        QPushButton* button = c.off ? window.Button2 : window.Button3;
        press(c.key);
        EXPECT_TRUE(button->isDown()) << c.key;
        // List index 3 gives command 4, one more than the index; the other code must stay 0.
        EXPECT_EQ((c.off ? window.SwitchOffCode : window.CommandCode).load(), 4) << c.key;
        EXPECT_EQ((c.off ? window.CommandCode : window.SwitchOffCode).load(), 0) << c.key;
        // Shift held at the release must not leave the button stuck down.
        release(c.key, Qt::ShiftModifier);
        EXPECT_FALSE(button->isDown()) << c.key;
        EXPECT_EQ(window.focusWidget(), window.ComboBox1) << c.key;
    }
}

TEST_F(Aps6Keys, ModifiersKeepTheLettersOff)
{
    press(Qt::Key_D, Qt::ShiftModifier);
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window.CommandCode.load(), 0);
    EXPECT_FALSE(window.Button3->isDown());
}

TEST_F(Aps6Keys, ButtonsSetTheCommands)
{
    window.ComboBox1->setCurrentIndex(6);
    window.Button3->click();
    EXPECT_EQ(window.CommandCode.load(), 7);
    window.Button2->click();
    EXPECT_EQ(window.SwitchOffCode.load(), 7);
    // Button1 writes to CommandCode as well, replacing the 7 that Button3 left there.
    window.Button1->click();
    EXPECT_EQ(window.CommandCode.load(), 9);
}
