// The Bosch MP7.0 units chosen in the catalogue or from the survey, diagnosed against mp70.txt (EURO2,
// code 3) and mp70e3.txt (EURO3, code 4).
#include "CatalogueEngineSim.h"
#include "app/MainFormSurveyView.h"
#include "app/TMainForm.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/SurveyRunner.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Code and Node are different numbers: code 3 sits at catalogue node 5. The catalogue tests open a
// unit by Node, the others by Code, and the survey tests find it by its caption.
struct Mp70Unit
{
    const char* Scenario;
    int Code;
    int Node;                  // catalogue node
    const char* SurveyCaption; // what the survey finds
    int Slots;
    std::vector<const char*> AdcRows; // what the memory reads of the scenario show, row by row
};

const Mp70Unit kE2{"mp70.txt",    3,  5,
                   "MP7.0 EURO2", 37, {"13,823", "1,367", "1,563", "0,625", "0,433", "0,586"}};
// Compared with the other unit there are two more rows: "0,631" comes in at row 5, which pushes
// "0,586" down to row 6, and "2,480" follows as row 7.
const Mp70Unit kE3{
    "mp70e3.txt",  4,  6,
    "MP7.0 EURO3", 97, {"13,823", "1,367", "1,563", "0,625", "0,433", "0,631", "0,586", "2,480"}};

// Set 0 holds slots 0, 3, 4, 5, 6, 7, 8 and 9, so row 7 shows slot 9. The vehicle's speed is the
// row above.
constexpr int kSpeedRow = 7; // set 0: errors, battery, coolant, advance, retard, throttle, speed, rpm

struct Mp70Sim : CatalogueEngineSim
{
    // Opens a node of the catalogue tree as a double-click on it does.
    void openNode(int index)
    {
        QTreeWidgetItem* item = box.nodeAt(index);
        ASSERT_NE(item, nullptr);
        // The double-click handler takes no argument, so the node has to be made current before
        // the call.
        box.ui.TreeView1->setCurrentItem(item);
        box.TreeView1DblClick();
    }

    void start()
    {
        ECU->SpeedButton1Click();
        ASSERT_TRUE(ECU->diagnosisRunning());
    }

    // Searches the whole log for a payload equal in every byte. A request logged before the call
    // counts too, in which case the wait ends at once.
    bool sent(const std::vector<uint8_t>& request, int ms = testtime::kLongMs)
    {
        return QTest::qWaitFor(
            [&] {
                for (const SimRequest& r : sim->requests())
                    if (r.payload == request)
                        return true;
                return false;
            },
            ms);
    }

    void showsMovingValues(const Mp70Unit& u)
    {
        // The simulator is started before the window opens, and the window's static contents are
        // checked before the diagnosis begins to change them.
        startSim({u.Scenario});
        openNode(u.Node);
        ASSERT_NE(ECU, nullptr);
        EXPECT_EQ(Hub().UnitType.load(), u.Code);
        EXPECT_TRUE(ECU->isVisible());
        EXPECT_EQ(ECU->windowTitle().toStdString(), EngineWindowProfile().Caption);
        EXPECT_EQ(ECU->paramCount(), u.Slots);
        EXPECT_EQ(ECU->ui.StringGrid2->rowCount(), static_cast<int>(u.AdcRows.size()));
        EXPECT_EQ(ECU->ui.ComboBox2->currentText(), t("Напряжение батареи"));
        EXPECT_EQ(ECU->ui.ComboBox3->currentText(), t("Скорость автомобиля"));

        start();
        // A set keeps each text once, so three entries mean three different readings. A value that
        // stands still would run into the time limit.
        std::set<QString> speeds;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QString shown = ECU->ui.StringGrid1->cell(1, kSpeedRow);
                if (shown != QStringLiteral("---") && !shown.isEmpty())
                    speeds.insert(shown);
                return speeds.size() >= 3;
            },
            testtime::kLongMs));
        // Every reading collected has to lie in the range, not just the last one.
        for (const QString& s : speeds) {
            const double rpm = NumberText::read(s.toStdString());
            EXPECT_GE(rpm, 800) << s.toStdString();
            EXPECT_LE(rpm, 2800) << s.toStdString();
        }
        EXPECT_EQ(ECU->ui.StringGrid1->cell(1, 0).toStdString(), "2"); // stored errors
        // Covers the whole log, so the requests that set up the connection must be addressed to
        // 0x11 as well.
        for (const SimRequest& r : sim->requests())
            EXPECT_EQ(r.unit, 0x11);
    }

    // "(показать)" ticked before the start: every memory read lands in its own row from the first pass on.
    void fillsAdcRows(const Mp70Unit& u)
    {
        startSim({u.Scenario});
        open(u.Code);
        ASSERT_NE(ECU, nullptr);
        ECU->ui.CheckBox1->setChecked(true);
        start();
        const int rows = static_cast<int>(u.AdcRows.size());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // One remaining "---" is enough to keep waiting, so the comparison below starts
                // only when all rows are filled.
                for (int r = 0; r < rows; ++r)
                    if (ECU->ui.StringGrid2->cell(1, r) == QStringLiteral("---"))
                        return false;
                return true;
            },
            testtime::kLongMs));
        for (int r = 0; r < rows; ++r)
            EXPECT_EQ(ECU->ui.StringGrid2->cell(1, r).toStdString(), u.AdcRows[static_cast<size_t>(r)]) << r;
    }
};

TEST_F(Mp70Sim, E2FromTheCatalogueShowsMovingValues)
{
    showsMovingValues(kE2);
}

TEST_F(Mp70Sim, E3FromTheCatalogueShowsMovingValues)
{
    showsMovingValues(kE3);
    // The list page shows the short launch-characteristic word.
    EXPECT_TRUE(QTest::qWaitFor([] { return value(95) == "RUS"; }, testtime::kLongMs));
}

TEST_F(Mp70Sim, E2AdcRowsFromTheMemoryReads)
{
    fillsAdcRows(kE2);
}

TEST_F(Mp70Sim, E3AdcRowsFromTheMemoryReads)
{
    fillsAdcRows(kE3);
}

TEST_F(Mp70Sim, ListPageActuatorTestShowsTheRoutineState)
{
    startSim({kE2.Scenario});
    open(kE2.Code);
    ASSERT_NE(ECU, nullptr);
    start();
    // Waits for a polled record first, so that the button is clicked in a diagnosis that is
    // already exchanging data.
    ASSERT_TRUE(sent({0x21, 0x01}));
    ASSERT_TRUE(takesClicks(ECU->ui.Button1));
    // Index 0 is the idle valve, so the first injector has index 1.
    ECU->ui.ComboBox1->setCurrentIndex(1); // injector 1
    QTest::mouseClick(ECU->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x31, 0x10, 0x17, 0x50, 0x0A}));
    EXPECT_TRUE(QTest::qWaitFor([] { return ECU->ui.Label3->text() == t("Выключено"); }, testtime::kLongMs));

    QTest::mouseClick(ECU->ui.Button11, Qt::LeftButton);
    // The same bytes as the request above except for the first, 0x32 in place of 0x31. The label
    // has to change with it, from "Выключено" to "Управл. ЭБУ".
    ASSERT_TRUE(sent({0x32, 0x10, 0x17, 0x50, 0x0A}));
    EXPECT_TRUE(
        QTest::qWaitFor([] { return ECU->ui.Label3->text() == t("Управл. ЭБУ"); }, testtime::kLongMs));
}

TEST_F(Mp70Sim, E3WritesTheRussianLaunchCharacteristic)
{
    startSim({kE3.Scenario});
    open(kE3.Code);
    ASSERT_NE(ECU, nullptr);
    start();
    ASSERT_TRUE(sent({0x21, 0x01}));
    // A widget on a tab page counts as visible only while its page is the current one, so the page
    // is chosen before the button is checked and clicked.
    ECU->ui.PageControl2->setCurrentIndex(3);
    EXPECT_TRUE(ECU->ui.Button16->isVisible());
    ASSERT_TRUE(takesClicks(ECU->ui.Button16));
    // The choice must be made before the click, as the request is sent in answer to that click.
    ECU->ui.RadioButton1->setChecked(true);
    ECU->ui.Button16->click();
    ASSERT_TRUE(sent({0x31, 0x11, 0x52}));
    const QString written = t("Пусковая характеристика записана");
    EXPECT_TRUE(QTest::qWaitFor([&] { return warnings.contains(written); }, testtime::kLongMs));
}

// The survey finds the unit at 0x11 and names it; its row opens the window prepared for that unit.
struct Mp70Survey : Mp70Sim
{
    std::unique_ptr<TMainForm> form;

    void TearDown() override
    {
        // The survey is stopped first, so that it no longer runs when the windows go. The hooks
        // and the environment variable outlive a test object, so both are cleared for the next
        // test.
        SurveyRunner::stopAndJoin();
        Mp70Sim::TearDown();
        TChoiceECUBox::destroyInstance();
        form.reset();
        Catalogue() = CatalogueHooks{};
        unsetenv("QUILLMAR_HOME");
    }

    void opensFromItsRow(const Mp70Unit& u)
    {
        startSim({u.Scenario});
        Live().ConnectAttempts = 1; // the survey first wakes 0x10, where no unit answers
        // Set before the form is created, so the form and all it starts see the test's own folder.
        setenv("QUILLMAR_HOME", home.path().toUtf8().constData(), 1);
        form = std::make_unique<TMainForm>();
        form->dialogs = TMainForm::Dialogs();
        MainFormSurveyView::install(form.get());
        // The callback hides the main form; the check after the double-click relies on it.
        installCatalogueServices([this] { form->hide(); });
        form->show();
        form->SpeedButton1Click();
        // Both conditions are needed: the survey has ended and the hub is idle again. The limit is
        // 30 seconds before scaling.
        ASSERT_TRUE(QTest::qWaitFor([] { return !SurveyRunner::running() && Hub().Idle == 1; },
                                    testtime::scaled(30000)));
        ASSERT_EQ(form->ui().Label11->text(), t(u.SurveyCaption));

        // No wait follows, so the unit's window must be open by the time the double-click returns.
        QTest::mouseDClick(form->ui().Label11, Qt::LeftButton);
        EXPECT_EQ(Hub().UnitType.load(), u.Code);
        ASSERT_NE(ECU, nullptr);
        EXPECT_TRUE(ECU->isVisible());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ECU->paramCount(), u.Slots);
    }
};

TEST_F(Mp70Survey, E2RowOpensItsWindow)
{
    opensFromItsRow(kE2);
}

TEST_F(Mp70Survey, E3RowOpensItsWindow)
{
    opensFromItsRow(kE3);
}

} // namespace
