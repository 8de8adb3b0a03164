// The ABS window as the unit set-up prepares it for each code, one code after the other, through the
// program's own window wiring: what a code does not set stays as the code before left it.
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
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsVariants.h"
#include "units/chassis/abs/TABS.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct Step
{
    int code;
    int rows;
    const char* parText6;
    bool fillStatus;
    bool choiceEnabled;
    const char* lastChoice; // the last item of ComboBox1, as this or an earlier set-up left it
    int outputs;            // items of ComboBox2
    const char* lastOutput;
    bool writeGroup;
    bool radioButtons;
    bool entry;
    bool outputGroup;
};

using namespace abstexts;

// 38 after 41 hides both groups; 41 has no write group (nothing writes to that unit); 37 keeps the GAZ
// variants but disables the chooser; 39 has list B and no write group.
const Step kSteps[] = {
    {41, 25, kVehicleSpeed, false, true, kCanVariants[2], 15, kOutputs[17], false, false, false, true},
    {38, 31, kFaultSensorVoltage, false, false, kCanVariants[2], 15, kOutputs[17], false, false, false,
     false},
    {41, 25, kVehicleSpeed, false, true, kCanVariants[2], 15, kOutputs[17], false, false, false, true},
    {36, 11, kAcceleration, true, true, kGazVariants[2], 13, kOutputs[12], true, true, false, true},
    {37, 11, kAcceleration, true, false, kGazVariants[2], 13, kOutputs[12], true, true, false, true},
    {39, 13, kVehicleSpeed, true, false, kGazVariants[2], 14, kOutputs[13], false, false, false, true},
    {35, 11, kAcceleration, true, true, kTyreSizes[1], 13, kOutputs[12], true, true, false, true},
};

class AbsSetUp : public ::testing::Test
{
  protected:
    ProgramFolder folder;
    ReleaseLedger releases; // the program's, as the program hands it to its windows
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

    void TearDown() override
    {
        destroyUnitWindows();
        UnitWindows() = UnitWindowHooks();
        Catalogue() = CatalogueHooks();
        EngineServices() = EngineHooks{};
        delete IMForm;
        IMForm = nullptr;
    }

    static TABS& setUp(int code)
    {
        Hub().UnitType = code;
        Catalogue().setUpUnit();
        EXPECT_NE(ABS, nullptr);
        return *ABS;
    }

    static bool shown(QWidget* w) { return w->isVisibleTo(ABS); }
};

} // namespace

TEST_F(AbsSetUp, EachCodeInTurnGetsItsLayout)
{
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.code);
        TABS& w = setUp(s.code);
        const AbsVariant& v = *absVariant(s.code);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(mainWindow.isVisible());
        EXPECT_EQ(w.unitCode(), s.code);
        EXPECT_EQ(w.windowTitle(), t(v.Caption));
        ASSERT_EQ(w.statusRowCount(), s.rows);
        for (int r = 0; r < s.rows; ++r) {
            EXPECT_EQ(w.status(0, r), t(v.Rows.Names[static_cast<size_t>(r)]));
            EXPECT_EQ(w.status(1, r), t(kNoValue));
        }
        // ABS 5.3 shows nothing beside its passport: the rows past the grid's room go on under it, and
        // every status row is in sight.
        for (StringGrid* g : {w.StringGrid4, w.StringGrid5}) {
            if (s.code == 38) {
                EXPECT_LE(g->rowCount() * g->rowHeight(0), g->viewport()->height()) << s.code;
            }
        }
        EXPECT_EQ(shown(w.StringGrid5), s.code == 38);
        EXPECT_EQ(w.ParText[5]->text(), t(s.parText6));
        EXPECT_EQ(shown(w.Label2), s.fillStatus);
        EXPECT_EQ(shown(w.Label3), s.fillStatus);
        EXPECT_EQ(w.ComboBox1->isEnabled(), s.choiceEnabled);
        EXPECT_EQ(w.Label15->isEnabled(), s.choiceEnabled);
        ASSERT_GT(w.ComboBox1->count(), 0);
        EXPECT_EQ(w.ComboBox1->itemText(w.ComboBox1->count() - 1), t(s.lastChoice));
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        ASSERT_EQ(w.ComboBox2->count(), s.outputs);
        EXPECT_EQ(w.ComboBox2->itemText(s.outputs - 1), t(s.lastOutput));
        EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
        for (QWidget* c : w.writeGroup())
            EXPECT_EQ(shown(c), s.writeGroup) << c->objectName().toStdString();
        EXPECT_EQ(shown(w.RadioButton1), s.radioButtons);
        EXPECT_EQ(shown(w.RadioButton2), s.radioButtons);
        EXPECT_EQ(shown(w.Edit1), s.entry);
        for (QWidget* c : w.outputGroup())
            EXPECT_EQ(shown(c), s.outputGroup) << c->objectName().toStdString();
        // The outputs locked again, whatever the user left.
        EXPECT_FALSE(w.CheckBox1->isChecked());
        for (QWidget* c : w.outputControls())
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        // Nothing to start a procedure on before a unit answers.
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        EXPECT_FALSE(w.BitBtn2->isEnabled());
        if (s.outputGroup) {
            w.CheckBox1->click();
            EXPECT_TRUE(w.ComboBox2->isEnabled());
            EXPECT_FALSE(w.Button4->isEnabled()); // and still no unit answers
            w.ComboBox2->setCurrentIndex(s.outputs - 1);
        }
        w.close();
        EXPECT_TRUE(mainWindow.isVisible());
    }
}

// The write group's captions follow the code; the second field is the one the code names.
TEST_F(AbsSetUp, WriteGroupCaptionsFollowTheCode)
{
    const std::tuple<int, const char*, const char*> cases[] = {
        {35, kTyreSize, kSpeedLimit},
        {36, kCodingVariant, kSpeedLimit},
        {37, kTyreSize, kSpeedLimit},
    };
    for (const auto& [code, choice, option] : cases) {
        TABS& w = setUp(code);
        EXPECT_EQ(w.Label15->text(), t(choice)) << code;
        EXPECT_EQ(w.Label1->text(), t(option)) << code;
        w.close();
    }
    // A code without the write group leaves the captions as they were.
    TABS& w = setUp(41);
    EXPECT_EQ(w.Label1->text(), t(kSpeedLimit));
    w.close();
    setUp(39);
    EXPECT_EQ(w.Label1->text(), t(kSpeedLimit));
}
