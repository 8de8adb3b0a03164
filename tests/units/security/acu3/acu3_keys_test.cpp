// The airbag window's own keys and fields, without a diagnosis, as while a unit answers.
#include "link/MainHub.h"
#include "units/security/acu3/TPBForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Acu3Keys : public ::testing::Test
{
  protected:
    TPBForm window;
    int confirmations = 0;
    int beeps = 0;

    void SetUp() override
    {
        window.confirmAction = [this](const QString&, const QString&) {
            ++confirmations;
            return true;
        };
        window.beep = [this] { ++beeps; };
        window.resize(1024, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setUnitConnected(true); // the buttons the keys press need a unit that answers
    }

    void key(Qt::Key k) { QTest::keyClick(&window, k); }
    int action() const { return window.ActuatorAction.load(); }
};

} // namespace

TEST_F(Acu3Keys, LockKeysNeedTheCheckBoxAndTheStatusPage)
{
    EXPECT_FALSE(window.CheckBox1->isChecked());
    for (Qt::Key k : {Qt::Key_D, Qt::Key_S, Qt::Key_Space})
        key(k);
    EXPECT_EQ(action(), 0);
    EXPECT_TRUE(window.lockRowMarked());
    EXPECT_FALSE(window.Button3->isEnabled());

    key(Qt::Key_F5);
    EXPECT_TRUE(window.CheckBox1->isChecked());
    for (QWidget* w : window.lockControls())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    window.ui.PageControl->setCurrentIndex(2);
    key(Qt::Key_D);
    EXPECT_EQ(action(), 0);
    window.ui.PageControl->setCurrentIndex(0);

    key(Qt::Key_D); // lock row: lock, asked first
    EXPECT_EQ(action(), 1);
    EXPECT_EQ(confirmations, 1);
    key(Qt::Key_S); // unlock, not asked
    EXPECT_EQ(action(), 2);
    key(Qt::Key_Space);
    EXPECT_FALSE(window.lockRowMarked());
    EXPECT_TRUE(window.StaticText3->font().bold());
    key(Qt::Key_D); // passenger row: on, not asked
    EXPECT_EQ(action(), 3);
    key(Qt::Key_S); // off, asked
    EXPECT_EQ(action(), 4);
    EXPECT_EQ(confirmations, 2);

    key(Qt::Key_F5);
    EXPECT_FALSE(window.CheckBox1->isChecked());
    for (QWidget* w : window.lockControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// While no unit answers, the lock buttons are off even with the lock controls open, and so are their keys.
TEST_F(Acu3Keys, LockKeysDoNothingWithoutAUnit)
{
    window.setUnitConnected(false);
    key(Qt::Key_F5);
    ASSERT_TRUE(window.CheckBox1->isChecked());
    EXPECT_TRUE(window.Edit1->isEnabled());
    for (QPushButton* b : {window.Button3, window.Button4, window.Button5, window.Button6})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (Qt::Key k : {Qt::Key_D, Qt::Key_S})
        key(k);
    EXPECT_EQ(action(), 0);
    EXPECT_EQ(confirmations, 0);
    window.setUnitConnected(true);
    EXPECT_TRUE(window.Button3->isEnabled());
}

// The keys of the Russian layout are the same keys.
TEST_F(Acu3Keys, CyrillicLayoutKeys)
{
    window.CheckBox1->setChecked(true);
    const auto press = [this](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    press(0x0412); // the D key
    EXPECT_EQ(action(), 1);
    press(0x042B); // the S key
    EXPECT_EQ(action(), 2);
}

TEST_F(Acu3Keys, ButtonMarksItsRowAndKeysFollow)
{
    window.CheckBox1->setChecked(true);
    window.Button6->click();
    EXPECT_EQ(action(), 4);
    EXPECT_FALSE(window.lockRowMarked());
    key(Qt::Key_D);
    EXPECT_EQ(action(), 3);
    // The button shows pressed until the key comes up; after a question it is up at once.
    QTest::keyPress(&window, Qt::Key_D);
    EXPECT_TRUE(window.Button5->isDown());
    QTest::keyRelease(&window, Qt::Key_D);
    EXPECT_FALSE(window.Button5->isDown());
    QTest::keyPress(&window, Qt::Key_S);
    EXPECT_EQ(action(), 4);
    EXPECT_FALSE(window.Button6->isDown());
    QTest::keyRelease(&window, Qt::Key_S);
}

TEST_F(Acu3Keys, ShowingAgainClosesTheLockControls)
{
    window.CheckBox1->setChecked(true);
    window.Button5->click();
    window.ActuatorAction = 3;
    window.hide();
    window.show();
    EXPECT_FALSE(window.CheckBox1->isChecked());
    EXPECT_FALSE(window.Button5->isEnabled());
    EXPECT_TRUE(window.lockRowMarked());
    EXPECT_FALSE(window.StaticText3->font().bold());
    EXPECT_EQ(action(), 0);
}

TEST_F(Acu3Keys, DateFieldsTakeDigitsOnly)
{
    window.ui.PageControl->setCurrentIndex(2);
    QLineEdit* day = window.ProductionDate[0];
    day->setFocus();
    QTest::keyClicks(day, QStringLiteral("1a"));
    EXPECT_EQ(day->text(), QStringLiteral("1"));
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(day, Qt::Key_Backspace);
    QTest::keyClicks(day, QStringLiteral("25"));
    EXPECT_EQ(day->text(), QStringLiteral("25"));
    EXPECT_EQ(beeps, 1);
    // The VIN field takes every character, also the window's own keys.
    window.Edit3->setFocus();
    QTest::keyClicks(window.Edit3, QStringLiteral("SD 1"));
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("SD 1"));
}

// A pasted date passes the check a typed one does: digits only, anything else refused whole with a beep.
TEST_F(Acu3Keys, PastedDatesPassTheSameCheck)
{
    window.ui.PageControl->setCurrentIndex(2);
    QLineEdit* month = window.ServiceDate[1];
    month->setFocus();
    for (const char* pasted : {"1a", "x", "-1"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(month, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(month->text(), QString()) << pasted;
    }
    EXPECT_EQ(beeps, 3);
    QApplication::clipboard()->setText(QStringLiteral("07"));
    QTest::keyClick(month, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(month->text(), QStringLiteral("07"));
    QTest::keyClick(month, Qt::Key_Home);
    QTest::keyClick(month, Qt::Key_Delete);
    EXPECT_EQ(month->text(), QStringLiteral("7"));
    EXPECT_EQ(beeps, 3);
}
