// The immobilizer windows' own keys, without a diagnosis, as while a unit answers.
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An immobilizer window shown without a diagnosis, and keys sent to what has the focus.
template <class Window> class ImmobilizerKeys : public ::testing::Test
{
  protected:
    Window window;

    void SetUp() override
    {
        window.resize(1024, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setUnitConnected(true); // the buttons the keys press need a unit that answers
    }

    void send(QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(type, key, mods);
        QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &e);
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { send(QEvent::KeyPress, key, mods); }
    void release(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::KeyRelease, key, mods);
    }
};

using Aps6Keys = ImmobilizerKeys<TAPS6>;
using Aps61Keys = ImmobilizerKeys<TAPS61>;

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
    bool off;
};

TEST_F(Aps6Keys, LetterKeysPressTheButtons)
{
    for (const HeldKeyCase c : {HeldKeyCase{Qt::Key_S, true}, HeldKeyCase{Qt::Key_D, false},
                                HeldKeyCase{0x042B, true}, HeldKeyCase{0x0412, false}}) {
        window.CommandCode = 0;
        window.SwitchOffCode = 0;
        window.ComboBox1->setCurrentIndex(3);
        window.Button1->setFocus();
        QPushButton* button = c.off ? window.Button2 : window.Button3;
        press(c.key);
        EXPECT_TRUE(button->isDown()) << c.key;
        EXPECT_EQ((c.off ? window.SwitchOffCode : window.CommandCode).load(), 4) << c.key;
        EXPECT_EQ((c.off ? window.CommandCode : window.SwitchOffCode).load(), 0) << c.key;
        release(c.key, Qt::ShiftModifier);
        EXPECT_FALSE(button->isDown()) << c.key;
        EXPECT_EQ(window.focusWidget(), window.ComboBox1) << c.key;
    }
}

// While no unit answers, the buttons are off, and the letter keys press nothing.
TEST_F(Aps6Keys, LetterKeysDoNothingWithoutAUnit)
{
    window.setUnitConnected(false);
    for (int k : {int(Qt::Key_S), int(Qt::Key_D)}) {
        press(k);
        release(k);
    }
    EXPECT_FALSE(window.Button2->isDown());
    EXPECT_FALSE(window.Button3->isDown());
    EXPECT_EQ(window.CommandCode.load(), 0);
    EXPECT_EQ(window.SwitchOffCode.load(), 0);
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
    window.Button1->click();
    EXPECT_EQ(window.CommandCode.load(), 9);
}

// The APS-6.1 has F5 and D ("Включить") only.
TEST_F(Aps61Keys, F5AndD)
{
    press(Qt::Key_F5);
    EXPECT_EQ(window.focusWidget(), window.ComboBox1);
    EXPECT_TRUE(window.ComboBox1->view()->isVisible());
    window.ComboBox1->hidePopup();
    window.ComboBox1->setCurrentIndex(2);
    window.Button1->setFocus();
    press(Qt::Key_D);
    EXPECT_TRUE(window.Button3->isDown());
    EXPECT_EQ(window.CommandCode.load(), 3);
    release(Qt::Key_D);
    EXPECT_FALSE(window.Button3->isDown());
    EXPECT_EQ(window.focusWidget(), window.ComboBox1);
    window.CommandCode = 0;
    press(Qt::Key_S);
    press(Qt::Key_F6);
    EXPECT_EQ(window.CommandCode.load(), 0);
    window.Button1->click();
    EXPECT_EQ(window.CommandCode.load(), 5);
}
