/*
 * Drives the TIMForm value dialog against an engine window and a fake climate window. The fixture
 * builds the window, fills its actuator list, publishes it through the global ECU and then creates
 * the dialog with its error box and beep replaced by recorders. An engine test typically picks the
 * target with showEngine, confirms a text with enter, and reads back the order, request flags and
 * model value left in the window. The last two tests run real modal loops, so they queue their
 * answer on a timer before the blocking call.
 */
#include "EngineSimFixture.h"

#include "forms/IMFormTexts.h"
#include "frame/ClimateActuatorHost.h"
#include "frame/TIMForm.h"
#include "platform/QtText.h"
#include "tests/support/FieldEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace imformtexts;

namespace {

// The January 5.1 E2 actuator list: on/off items, then the idle valve (0x41) and the idle speed (0x42).
const uint8_t kIds[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x41, 0x42};

// A climate window as the dialog sees it.
struct FakeClimate : ClimateActuatorHost
{
    bool visible = true;
    uint8_t id = 16;
    // Keeps the values in the order they were sent, so a test can check both that a send happened
    // and that a refused entry added nothing.
    QList<int> sent;
    bool climateWindowVisible() const override { return visible; }
    uint8_t selectedActuator() const override { return id; }
    void sendActuatorValue(int value) override { sent << value; }
};

class IMFormTest : public EngineSimFixture
{
  protected:
    std::unique_ptr<TIMForm> dialog;
    // Both recorders add up through a test: a loop that expects one box per case has to clear
    // boxes itself, while beeps is compared as a running total.
    QStringList boxes;
    int beeps = 0;

    void SetUp() override
    {
        EngineSimFixture::SetUp();
        makeWindow();
        for (size_t i = 0; i < std::size(kIds); ++i) {
            // The position here is the item number the tests select, so item 11 is 0x41 and item
            // 12 is 0x42. Ids and names are filled in step.
            ecu->ActuatorIds[i] = kIds[i];
            ecu->ActuatorNames << QStringLiteral("A%1").arg(i);
        }
        ECU = ecu.get();
        dialog = std::make_unique<TIMForm>();
        // Recording instead of opening a box keeps a refused click from blocking in a modal loop.
        // Caption and text are joined by a bar, the same form box() builds for the comparison.
        dialog->showError = [this](const QString& caption, const QString& text) {
            boxes << caption + "|" + text;
        };
        dialog->beep = [this] { ++beeps; };
    }

    void TearDown() override
    {
        // The dialog goes first, while the window and the members captured by its lambdas still
        // exist. The climate host is reset because a test may have pointed it at one of its own
        // locals.
        dialog.reset();
        ClimateActuatorHost::setCurrent(nullptr);
        EngineSimFixture::TearDown();
    }

    // The value goes to a unit that answers.
    void showEngine(int unit, int item, int page = 0)
    {
        Hub().UnitType = unit;
        ecu->show();
        ecu->setUnitConnected(true);
        // Page 0 sets the item in ComboBox1 and any other page sets it in ComboBox6; the box not
        // chosen keeps its earlier item.
        ecu->ui.PageControl2->setCurrentIndex(page);
        (page == 0 ? ecu->ui.ComboBox1 : ecu->ui.ComboBox6)->setCurrentIndex(item);
    }

    // Types the text and presses "ОК" on the open dialog.
    void enter(const QString& text)
    {
        dialog->show();
        // setText produces no key events, so the text reaches the check behind the button without
        // passing the key filter. Showing the dialog first matters in loops, since an accepted
        // entry has hidden it.
        dialog->ui.Edit1->setText(text);
        QTest::mouseClick(dialog->ui.Button2, Qt::LeftButton);
    }

    static QString box(const char* message) { return t(kErrorCaption) + "|" + t(message); }
};

TEST_F(IMFormTest, LayoutAndTexts)
{
    EXPECT_EQ(dialog->windowTitle(), t(kCaption));
    EXPECT_EQ(dialog->findChild<QPushButton*>("Button1")->text(), t(kCancel));
    EXPECT_EQ(dialog->findChild<QPushButton*>("Button2")->text(), t(kOk));
    ASSERT_NE(dialog->findChild<QLineEdit*>("Edit1"), nullptr);
    // With autoDefault off, Enter in the entry field does not press either button through Qt's
    // dialog handling.
    EXPECT_FALSE(dialog->ui.Button1->autoDefault());
    EXPECT_FALSE(dialog->ui.Button2->autoDefault());
}

TEST_F(IMFormTest, RefusesOutOfRangeWithTheRangeBoxAndStaysOpen)
{
    struct Case
    {
        int unit;
        int item;
        const char* text;
        const char* message;
    };
    // The upper bound itself is refused. The idle speed is stored as a tenth, so 2560 would become
    // 256, one more than a byte holds.
    const Case cases[] = {
        {8, 11, "256", kRange0To256}, // the idle valve byte cannot carry 256
        {8, 11, "-1", kRange0To256},   {8, 12, "2560", kRange0To2560},
        {8, 12, "-", kRange0To2560}, // no number
        {8, 12, "12-", kRange0To2560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        showEngine(c.unit, c.item);
        // Cleared for each case, so a nonzero request at the end could only come from the entry
        // that should have been refused.
        ecu->Commands.ActuatorRequest = 0;
        enter(t(c.text));
        EXPECT_EQ(boxes, QStringList{box(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->ui.Edit1->text().isEmpty());
        EXPECT_EQ(ecu->Commands.ActuatorAction.peek().Action, 0);
        EXPECT_EQ(ecu->Commands.ActuatorRequest.load(), 0);
    }
}

TEST_F(IMFormTest, AcceptsTheEdgesAndArmsTheSetValueRequest)
{
    struct Case
    {
        int item;
        const char* text;
        uint8_t id;
        int value;
    };
    // Items 11 and 12 select 0x41 and 0x42 from kIds. The idle valve value is stored as typed, the
    // idle speed divided by ten with the fraction dropped: 850 gives 85, and 2559,9 gives 255,99
    // and so 255.
    const Case cases[] = {
        {11, "0", 0x41, 0}, {11, "255", 0x41, 255}, {12, "2559,9", 0x42, 255}, {12, "850", 0x42, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        showEngine(8, c.item);
        ecu->Commands.ActuatorRequest = 0;
        enter(t(c.text));
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->ui.Edit1->text().isEmpty());
        const ActuatorOrder order = ecu->Commands.ActuatorAction.peek();
        EXPECT_EQ(order.Action, 3);
        EXPECT_EQ(order.Id, c.id);
        EXPECT_EQ(order.Value, c.value);
        EXPECT_EQ(ecu->Model.with([](const EngineData& d) { return d.ActuatorValue; }), c.value);
        EXPECT_EQ(ecu->Commands.ActuatorRequest.load(), 1);
        EXPECT_EQ(ecu->Commands.ActuatorDriven.load(), 1);
        EXPECT_EQ(ecu->Commands.PreviousActuator.load(), c.id);
        // An order from page 0 leaves its id in PreviousActuator and zero in the graph
        // counterpart; the graph page test checks the reverse.
        EXPECT_EQ(ecu->Commands.PreviousActuatorG.load(), 0);
    }
}

TEST_F(IMFormTest, GraphPageStoresIntoTheGraphFields)
{
    showEngine(8, 12, 1);
    // Starts nonzero so that the zero expected below proves the graph order cleared it. The entry
    // 900 is stored as 90, in ActuatorValueG rather than ActuatorValue.
    ecu->Commands.PreviousActuator = 0x41;
    enter(QStringLiteral("900"));
    EXPECT_EQ(ecu->Model.with([](const EngineData& d) { return d.ActuatorValueG; }), 90);
    EXPECT_EQ(ecu->Commands.PreviousActuatorG.load(), 0x42);
    EXPECT_EQ(ecu->Commands.PreviousActuator.load(), 0);
    EXPECT_EQ(ecu->Commands.ActuatorAction.peek().Id, 0x42);
}

TEST_F(IMFormTest, ActuatorWithoutValueOrOtherPageStoresNothingSilently)
{
    // Item 3 is id 0x04, which takes no value. Pressing the button still empties the field, but no
    // box appears, no order is stored and the dialog stays open.
    showEngine(8, 3); // an injector
    enter(QStringLiteral("5"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->ui.Edit1->text().isEmpty());
    EXPECT_EQ(ecu->Commands.ActuatorAction.peek().Action, 0);

    showEngine(8, 11, 2); // trouble codes page
    enter(QStringLiteral("5"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ecu->Commands.ActuatorAction.peek().Action, 0);
}

TEST_F(IMFormTest, EmptyEntryDoesNothing)
{
    // The selected actuator does accept values, so the lack of any reaction comes from the empty
    // text alone.
    showEngine(8, 11);
    enter(QString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(IMFormTest, CancelClosesAndEmpties)
{
    dialog->show();
    dialog->ui.Edit1->setText(QStringLiteral("12"));
    QTest::mouseClick(dialog->ui.Button1, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->ui.Edit1->text().isEmpty());
}

TEST_F(IMFormTest, KeyFilterMakesOneDecimalCommaAndRefusesOtherKeys)
{
    showEngine(30, 0);
    dialog->show();
    // The typed point turns into a comma without a beep.
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("-0.4"));
    EXPECT_EQ(dialog->ui.Edit1->text(), QStringLiteral("-0,4"));
    EXPECT_EQ(beeps, 0);
    // One separator is already present, so a second is refused in either spelling, with one beep
    // each.
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral(","));
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("."));
    EXPECT_EQ(beeps, 2);
    // Three refused keys, the blank included, raise the total from 2 to 5. The later Backspace and
    // digit must leave it there.
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("a+ "));
    EXPECT_EQ(beeps, 5);
    QTest::keyClick(dialog->ui.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(dialog->ui.Edit1->text(), QStringLiteral("-0,"));
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("5"));
    EXPECT_EQ(dialog->ui.Edit1->text(), QStringLiteral("-0,5"));
    EXPECT_EQ(beeps, 5);
}

// The entry keeps its editing keys, the clipboard and undo included, without a beep; what is pasted is
// checked at "ОК" as what is typed.
TEST_F(IMFormTest, EntryKeepsItsEditingKeys)
{
    showEngine(8, 12);
    dialog->show();
    for (const FieldEdit& edit : numberFieldEdits()) {
        playFieldEdit(dialog->ui.Edit1, edit, kNumberEditStart);
        EXPECT_EQ(dialog->ui.Edit1->text(), edit.Shown) << edit;
    }
    EXPECT_EQ(beeps, 0);
    // Typing the letter would beep, but a paste is let through whole. The refusal comes only at
    // the button, with the range box and no request armed.
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    dialog->ui.Edit1->clear();
    QTest::keyClick(dialog->ui.Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->ui.Edit1->text(), QStringLiteral("12a"));
    ecu->Commands.ActuatorRequest = 0;
    QTest::mouseClick(dialog->ui.Button2, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{box(kRange0To2560)});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ecu->Commands.ActuatorRequest.load(), 0);
}

TEST_F(IMFormTest, KeyFilterIsOffWithoutAnEngineOrClimateWindow)
{
    // With the engine window hidden and no climate host set, there is no target to filter for, so
    // letters and a second point stay as typed.
    ecu->hide();
    dialog->show();
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("a.b."));
    EXPECT_EQ(dialog->ui.Edit1->text(), QStringLiteral("a.b."));
    EXPECT_EQ(beeps, 0);
    // "ОК" stores nothing anywhere and the dialog stays open.
    QTest::mouseClick(dialog->ui.Button2, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(IMFormTest, ClimateBranch)
{
    ecu->hide();
    FakeClimate climate;
    ClimateActuatorHost::setCurrent(&climate);
    dialog->show();
    // The x is refused with the single beep and the point becomes a comma. For id 16 the value is
    // sent times ten, so 2,5 arrives as 25.
    QTest::keyClicks(dialog->ui.Edit1, QStringLiteral("x2.5"));
    EXPECT_EQ(beeps, 1);
    QTest::mouseClick(dialog->ui.Button2, Qt::LeftButton);
    EXPECT_EQ(climate.sent, QList<int>{25});
    EXPECT_FALSE(dialog->isVisible());

    // Id 17 has the range up to 127,5, so 128 gets the box and is not sent. Id 18 then takes 100
    // and sends it unscaled.
    climate.id = 17;
    enter(QStringLiteral("128"));
    EXPECT_EQ(boxes, QStringList{box(kRange0To127_5)});
    EXPECT_TRUE(dialog->isVisible());
    climate.id = 18;
    enter(QStringLiteral("100"));
    EXPECT_EQ(climate.sent, (QList<int>{25, 100}));

    // A host that is set but not visible receives nothing, and the dialog stays open.
    climate.visible = false;
    enter(QStringLiteral("1"));
    EXPECT_EQ(climate.sent.size(), 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(IMFormTest, RealErrorBoxShowsCaptionAndRange)
{
    // A separate dialog whose showError is not replaced, so the refusal opens a real QMessageBox.
    TIMForm real;
    showEngine(8, 11);
    real.show();
    real.ui.Edit1->setText(QStringLiteral("300"));
    QString caption, text;
    // Must be queued before the click handler runs: the box blocks there in its own event loop,
    // and the timer fires inside that loop to read the texts and close it. Without accept() the
    // call would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    real.Button2Click();
    EXPECT_EQ(caption, t(kErrorCaption));
    EXPECT_EQ(text, t(kRange0To256));
    EXPECT_TRUE(real.isVisible());
}

TEST_F(IMFormTest, ValueEntryButtonOpensTheDialogModally)
{
    showEngine(8, 11);
    ecu->setUnitConnected(true); // its actuator buttons need a unit that answers
    // The button in the engine window opens the dialog through this global. It is reset after the
    // click because TearDown destroys the dialog.
    IMForm = dialog.get();
    bool shown = false;
    // Runs inside the dialog's modal loop. Pressing the button there accepts 40 and closes the
    // dialog, which lets the outer mouseClick return.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == dialog.get();
        dialog->ui.Edit1->setText(QStringLiteral("40"));
        QTest::mouseClick(dialog->ui.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(ecu->ui.BitBtn3, Qt::LeftButton);
    IMForm = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_EQ(ecu->Commands.ActuatorAction.peek().Value, 40);
}

} // namespace
