#pragma once

#include "app/UnitWindowWiring.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "engine/TECU.h"
#include "frame/EngineHooks.h"
#include "frame/ReleaseLedger.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "sim/Simulator.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

// An engine unit chosen in the catalogue and diagnosed against the simulator. Each test starts the
// simulator with the scenario files of its unit family, then opens a unit code as the catalogue does.
struct CatalogueEngineSim : ::testing::Test
{
    QTemporaryDir home;
    ReleaseLedger releases; // the program's, as the program hands it to its windows
    std::unique_ptr<Simulator> sim;
    bool mainHidden = false;
    QStringList warnings;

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
        EngineServices().showWarning = [this](const QString& text) { warnings << text; };
        COMPortFunc.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
        wireUnitWindows(releases);
        UnitWindows().hideMainWindow = [this] { mainHidden = true; };
    }

    void TearDown() override
    {
        for (TECU** window : {&ECU, &ECUuni}) {
            if (*window && (*window)->diagnosisRunning()) {
                (*window)->SpeedButton2Click();
                EXPECT_TRUE(
                    QTest::qWaitFor([window] { return !(*window)->diagnosisRunning(); }, testtime::kLongMs));
            }
            delete *window;
            *window = nullptr;
        }
        destroyUnitWindows(); // before the releases they were handed
        UnitWindows() = UnitWindowHooks();
        EngineServices() = EngineHooks{};
        COMPortFunc.SetBoxFunction(nullptr);
        if (sim)
            sim->stop();
    }

    // The simulator with the given scenario files (relative to sim/scenarios/), mapped to COM1.
    void startSim(std::initializer_list<const char*> scenarios, SimMode mode = SimMode::KLine)
    {
        SimOptions options;
        options.mode = mode;
        sim = std::make_unique<Simulator>(simlink::ownPath(options));
        std::string error;
        for (const char* file : scenarios)
            ASSERT_TRUE(sim->addScenarioFile(std::string(QM_SOURCE_DIR "/sim/scenarios/") + file, &error))
                << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << sim->devicePath() << "\n";
    }

    // Chooses a unit code as the catalogue's "open" does.
    void open(int code)
    {
        Hub().UnitType = code;
        box.choiceRUN();
    }

    // Whether the simulator has seen a request with this payload.
    bool requested(const std::vector<uint8_t>& payload) const
    {
        for (const SimRequest& r : sim->requests())
            if (r.payload == payload)
                return true;
        return false;
    }

    // Waits until the text shows `count` different values, none of them "---" or empty.
    static bool moves(const std::function<QString()>& shown, int count = 3)
    {
        std::set<QString> seen;
        return QTest::qWaitFor(
            [&] {
                const QString s = shown();
                if (!s.isEmpty() && s != QStringLiteral("---"))
                    seen.insert(s);
                return static_cast<int>(seen.size()) >= count;
            },
            testtime::kLongMs);
    }

    static std::string value(int k)
    {
        return ECU->Model.with([k](const EngineData& d) { return d.ValueText[static_cast<size_t>(k)]; });
    }

    TChoiceECUBox box;
};
