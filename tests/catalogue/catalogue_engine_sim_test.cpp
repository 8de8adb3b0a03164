#include "app/UnitWindowWiring.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "engine/EngineHooks.h"
#include "engine/TECU.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"
#include "sim/Simulator.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

constexpr const char* kSpeedLine = "Скорость вращения двиг.";
constexpr const char* kMisfireRow0 = " Адаптация неравномерности вращения";

// The January 5.1 E2 unit chosen in the catalogue, diagnosed against the simulator: the engine window
// opens with the unit's profile and its list page shows the simulator's values as they move.
struct CatalogueEngineSim : ::testing::Test
{
    QTemporaryDir home;
    std::unique_ptr<Simulator> sim;
    bool mainHidden = false;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        Hub().ProgramDir = home.path().toStdString() + "/";
        QDir(home.path()).mkpath(QStringLiteral("INI"));
        QDir(home.path()).mkpath(QStringLiteral("LOG"));
        Hub().Idle = 0;
        Hub().SwitchingUnit = 0;
        Hub().Options.AdapterKind = akKLine;
        Live().KLineAdapter = true;
        Live().AutoStart = false;
        Live().RequestInterval = 100;
        Live().P3Interval = 55;
        Live().KLinePortIndex = 1;
        Live().ConnectAttempts = 3;
        Live().InitCycle = 0;
        Live().LogTiming = false;
        EngineServices().showWarning = [](const QString&) {};
        COMPortFunc.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});

        SimOptions options;
        options.mode = SimMode::KLine;
        sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(sim->addScenarioFile(QM_SOURCE_DIR "/sim/scenarios/january51.txt", &error)) << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << sim->slavePath() << "\n";

        wireUnitWindows();
        UnitWindows().hideMainWindow = [this] { mainHidden = true; };
    }

    void TearDown() override
    {
        if (ECU && ECU->diagnosisRunning()) {
            ECU->SpeedButton2Click();
            EXPECT_TRUE(QTest::qWaitFor([] { return !ECU->diagnosisRunning(); }, 15000));
        }
        delete ECU;
        ECU = nullptr;
        UnitWindows() = UnitWindowHooks();
        EngineServices() = EngineHooks{};
        COMPortFunc.SetBoxFunction(nullptr);
        if (sim)
            sim->stop();
    }

    static std::string value(int k)
    {
        return ECU->Model.with([k](const EngineData& d) { return d.ValueText[static_cast<size_t>(k)]; });
    }
};

TEST_F(CatalogueEngineSim, ChosenUnitShowsMovingLiveValues)
{
    Hub().UnitType = 8;
    TChoiceECUBox box;
    box.choiceRUN();
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->isVisible());
    EXPECT_TRUE(mainHidden);
    EXPECT_EQ(ECU->windowTitle().toStdString(), EngineWindowProfile().Caption);
    EXPECT_EQ(ECU->paramCount(), 37);
    EXPECT_EQ(ECU->ui.StringGrid2->rowCount(), 6);
    // The parameter lists show the short lines; the plot's y axis starts on the engine speed.
    EXPECT_EQ(ECU->ui.ComboBox2->currentText().toStdString(), kSpeedLine);
    EXPECT_EQ(ECU->ui.CheckParamList->item(3)->text().toStdString(), kSpeedLine);
    EXPECT_EQ(ECU->ui.ComboBox1->maxVisibleItems(), 13);

    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    ASSERT_TRUE(QTest::qWaitFor([] { return value(3) != "---"; }, 10000));

    // Set 0 of the list page: idle flag, throttle, engine speed, ... so the speed is on row 2.
    std::set<QString> speeds;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = ECU->ui.StringGrid1->cell(1, 2);
            if (shown != QStringLiteral("---") && !shown.isEmpty())
                speeds.insert(shown);
            return speeds.size() >= 3;
        },
        10000));
    for (const QString& s : speeds) {
        const double rpm = NumberText::read(s.toStdString());
        EXPECT_GE(rpm, 800) << s.toStdString();
        EXPECT_LE(rpm, 3000) << s.toStdString();
    }
    EXPECT_EQ(ECU->ui.StringGrid1->cell(1, 0).toStdString(), "да");   // the idle flag
}

TEST_F(CatalogueEngineSim, Code9ShowsItsMisfireGridWithoutTheKnockPart)
{
    Hub().UnitType = 9;
    TChoiceECUBox box;
    box.choiceRUN();
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->ui.PageControl2->isTabVisible(4));
    EXPECT_EQ(ECU->ui.StringGrid6->rowCount(), 18);
    EXPECT_EQ(ECU->ui.StringGrid6->cell(0, 0).toStdString(), kMisfireRow0);
    EXPECT_EQ(ECU->ui.StringGrid6->cell(1, 17).toStdString(), "---");
    EXPECT_TRUE(ECU->ui.StringGrid7->isHidden());

    // Back to code 8 through the catalogue's unit switch: the pages of code 9 go.
    UnitWindows().close[UnitWindowHooks::ECU]();
    Hub().UnitType = 8;
    box.choiceRUN();
    EXPECT_TRUE(ECU->isVisible());
    EXPECT_FALSE(ECU->ui.PageControl2->isTabVisible(4));
    EXPECT_EQ(ECU->paramCount(), 37);
}

} // namespace
