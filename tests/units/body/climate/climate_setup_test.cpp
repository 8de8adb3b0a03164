// The climate window as the unit set-up prepares it for each of the four codes, through the program's own
// window wiring: the steps after showing run on the shown window and outlast its showing steps.
#include "app/UnitWindowWiring.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/UnitWindows.h"
#include "frame/EngineHooks.h"
#include "frame/ReleaseLedger.h"
#include "frame/TIMForm.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/QtText.h"
#include "tests/support/ProgramFolder.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/TSAUO.h"
#include "widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the unit set-up through the installed hooks rather than calling the window directly. The
// hook tables, hub, settings, SAUO and IMForm are globals, so SetUp gives them a known start and
// TearDown puts the hooks back to their defaults for the next test.
class ClimateSetUp : public ::testing::Test
{
  protected:
    ProgramFolder folder;
    // Handed to the window wiring; as a fixture member it is still alive when TearDown destroys
    // the windows.
    ReleaseLedger releases;
    QWidget mainWindow;

    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        Hub().SwitchingUnit = 0;
        Live().AutoStart = false;
        installCatalogueServices([this] { mainWindow.hide(); }, [this] { mainWindow.show(); });
        EngineServices().showMainWindow = [this] { mainWindow.show(); };
        wireUnitWindows(releases);
        mainWindow.show();
    }

    // The installed callbacks capture this fixture, so they must not outlive it: after the windows
    // are destroyed, each hook table is replaced by a default one. IMForm is nulled after deletion
    // so that nothing later finds a dangling pointer.
    void TearDown() override
    {
        destroyUnitWindows();
        UnitWindows() = UnitWindowHooks();
        Catalogue() = CatalogueHooks();
        EngineServices() = EngineHooks{};
        delete IMForm;
        IMForm = nullptr;
    }

    // The set-up hook takes no argument and the code travels in the hub, so it must be stored
    // first. The result refers to the global window; a test may keep it across a second set-up
    // only because the same window is reused.
    static TSAUO& setUp(int code)
    {
        Hub().UnitType = code;
        Catalogue().setUpUnit();
        EXPECT_NE(SAUO, nullptr);
        return *SAUO;
    }

    // isVisibleTo ignores whether SAUO itself is on screen, so this reports what the layout shows
    // or hides even while the window is closed.
    static bool shown(QWidget* w) { return w->isVisibleTo(SAUO); }
};

// Counts, ids and flags are written out here instead of being read from climateVariant, so a wrong
// entry in that table fails the test. Only the texts are compared with the table itself.
struct Layout
{
    int code;
    int rows;
    bool fourthReadout;
    int actuators;
    std::vector<uint8_t> ids;
    bool calibration;
};

} // namespace

TEST_F(ClimateSetUp, EachCodeGetsItsLayout)
{
    const std::vector<Layout> layouts = {
        {20, 15, true, 4, {0x01, 0x02, 0x03, 0x04}, true},
        {21, 17, false, 4, {0x01, 0x02, 0x04, 0x05}, true},
        {22, 29, true, 7, {0x01, 0x02, 0x04, 0x05, 0x10, 0x11, 0x12}, true},
        {23, 22, false, 6, {0x01, 0x02, 0x04, 0x05, 0x06, 0x0A}, false},
    };
    for (const Layout& l : layouts) {
        TSAUO& w = setUp(l.code);
        const ClimateVariant& v = *climateVariant(l.code);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(mainWindow.isVisible());
        EXPECT_EQ(w.windowTitle(), t(v.Caption));
        // Asserted, not just expected, because the loop below indexes the variant's rows by this
        // count.
        ASSERT_EQ(w.StringGrid4->rowCount(), l.rows) << l.code;
        for (int r = 0; r < l.rows; ++r) {
            // cell takes the column first, then the row: names stand in column 0, values in column
            // 1.
            EXPECT_EQ(w.StringGrid4->cell(0, r), t(v.Rows[static_cast<size_t>(r)].Name));
            EXPECT_EQ(w.StringGrid4->cell(1, r), t(climatetexts::kNoValue));
        }
        EXPECT_EQ(shown(w.ParPanel[3]), l.fourthReadout) << l.code;
        EXPECT_EQ(shown(w.ParText[3]), l.fourthReadout) << l.code;
        EXPECT_EQ(w.ParText[2]->text(), t(v.Readouts[2].Name));
        ASSERT_EQ(w.ComboBox6->count(), l.actuators);
        EXPECT_EQ(w.ComboBox6->maxVisibleItems(), l.actuators);
        EXPECT_EQ(w.ComboBox6->currentIndex(), 0);
        EXPECT_EQ(w.ComboBox6->itemText(l.actuators - 1), t(v.Actuators.back().Text));
        // The array starts zeroed and only the listed ids are copied in, so the comparison also
        // requires zeros after the last one: code 20 gives 01 02 03 04, then zeros.
        ClimateActuatorIds ids{};
        std::copy(l.ids.begin(), l.ids.end(), ids.begin());
        EXPECT_EQ(w.ActuatorIds, ids) << l.code;
        // Item 0 is id 0x01 in all four lists, so this holds for every code.
        EXPECT_EQ(w.SelectedActuator.load(), 0x01);
        // The actuator group locked with the on/off buttons of item 0.
        EXPECT_FALSE(w.CheckBox1->isChecked());
        EXPECT_EQ(w.ActuatorControlOn.load(), 0);
        EXPECT_FALSE(w.ComboBox6->isEnabled());
        EXPECT_EQ(w.Button13->text(), t(climatetexts::kSwitchOn));
        EXPECT_TRUE(shown(w.Button4) && shown(w.Button13));
        EXPECT_FALSE(shown(w.Button6) || shown(w.Button7) || shown(w.BitBtn1) || shown(w.BitBtn3));
        // The calibration group shown and locked, or hidden.
        EXPECT_EQ(shown(w.CheckBox2), l.calibration) << l.code;
        EXPECT_EQ(shown(w.Button5), l.calibration) << l.code;
        EXPECT_EQ(shown(w.StaticText6), l.calibration) << l.code;
        if (l.calibration) {
            EXPECT_FALSE(w.CheckBox2->isChecked());
            EXPECT_FALSE(w.Edit1->isEnabled());
            // The labels run against the table: StaticText5 carries caption 0 and StaticText3
            // caption 2.
            EXPECT_EQ(w.StaticText5->text(), t(v.Calibration[0].Caption));
            EXPECT_EQ(w.StaticText3->text(), t(v.Calibration[2].Caption));
        }
        w.close();
        EXPECT_TRUE(mainWindow.isVisible());
    }
}

// A set-up after the user had unlocked both groups of another code locks them again and brings the
// calibration group back; showing the window again keeps what the set-up laid out.
TEST_F(ClimateSetUp, SetUpLocksWhatTheUserOpened)
{
    TSAUO& w = setUp(23);
    // Index 5 is the last of code 23's six actuators, id 0x0A, which code 20 does not have.
    w.ComboBox6->setCurrentIndex(5);
    EXPECT_EQ(w.SelectedActuator.load(), 0x0A);
    EXPECT_TRUE(shown(w.Button7));
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(w.ActuatorControlOn.load(), 1);
    w.close();

    setUp(20);
    EXPECT_EQ(w.ActuatorControlOn.load(), 0);
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_TRUE(shown(w.CheckBox2));
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_EQ(w.StaticText4->text(), t(climateVariant(20)->Calibration[1].Caption));
    EXPECT_FALSE(shown(w.Button7));
    // Neither the earlier change of actuator nor the relocking may leave a hand-back pending, or
    // the newly set-up unit would be sent an id meant for the previous one.
    EXPECT_EQ(w.ActuatorReleasePending.load(), 0);
    w.CheckBox2->setChecked(true);
    EXPECT_TRUE(w.Edit2->isEnabled());

    w.hide();
    w.show();
    EXPECT_EQ(w.ComboBox6->count(), 4);
    EXPECT_EQ(w.windowTitle(), t(climateVariant(20)->Caption));
    EXPECT_EQ(w.StringGrid2->cell(0, 6), t(climatetexts::kPassportRows[6]));
    EXPECT_EQ(w.StringGrid2->cell(1, 6), t(climatetexts::kNoValue));
}

// Changing the actuator while the group is locked still marks the previous one for hand-back.
TEST_F(ClimateSetUp, ChangingTheActuatorMarksThePreviousForHandBack)
{
    TSAUO& w = setUp(22);
    w.ComboBox6->setCurrentIndex(6);
    // The low byte is the pending flag and the next byte the actuator id. Shift binds before or,
    // so leaving item 0 (id 0x01) gives 0x0101.
    EXPECT_EQ(w.ActuatorReleasePending.load(), 1 | 0x01 << 8);
    EXPECT_EQ(w.SelectedActuator.load(), 0x12);
    EXPECT_TRUE(shown(w.BitBtn3));
    EXPECT_FALSE(shown(w.Button4));
    EXPECT_EQ(w.Button4->text(), t(climatetexts::kSwitchOff));
    w.CheckBox1->setChecked(true);
    // Unlocking drops the pending hand-back.
    EXPECT_EQ(w.ActuatorReleasePending.load(), 0);
    w.CheckBox1->setChecked(false);
    // Locking marks the actuator selected now, not the earlier one: 0x12 gives 0x1201.
    EXPECT_EQ(w.ActuatorReleasePending.load(), 1 | 0x12 << 8);
}

// F5 unlocks and locks the actuator group (handing the actuator back); Space opens the actuator list only
// on the status page of an unlocked group.
TEST_F(ClimateSetUp, KeysOfTheActuatorGroup)
{
    TSAUO& w = setUp(21);
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_FALSE(w.ComboBox6->view()->isVisible());
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.ActuatorControlOn.load(), 1);
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_TRUE(w.ComboBox6->view()->isVisible());
    // The list is closed again so that the next visibility check can only pass if Space did not
    // open it on page 1.
    w.ComboBox6->hidePopup();
    w.ui.PageControl->setCurrentIndex(1);
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_FALSE(w.ComboBox6->view()->isVisible());
    // Unlike Space, F5 also works away from the status page.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.ActuatorReleasePending.load(), 1 | 0x01 << 8);
}
