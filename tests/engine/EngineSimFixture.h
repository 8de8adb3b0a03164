/*
 * Lets a test drive the engine window against a simulated unit and read back what was sent, shown
 * and logged. A test picks the adapter, starts a simulator, makes the window and clicks start;
 * requests then reach the simulator through the COM1 mapping, and answers pass through the test
 * decoder into the window's model. The hub, the live settings, the service hooks and the port
 * object are shared by the whole process, so SetUp gives them known values and TearDown takes the
 * hooks out again.
 */
#pragma once

#include "decode/AnswerDispatch.h"
#include "decode/EngineConditions.h"
#include "engine/TECU.h"
#include "frame/EngineHooks.h"
#include "frame/ReleaseLedger.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"
#include "sim/Simulator.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"

#include <QProgressBar>
#include <QToolButton>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A decoder for the January 5.1 record of the simulator: parameter k is data byte k, as a whole number.
inline void decodeTestRecord(const AnswerPayload& p, const DecodeContext&, EngineData& data,
                             DecodeEffects& fx)
{
    // The answer's first two bytes are its service and record number, so parameter 0 reads byte 2
    // and parameter 19 reads byte 21.
    for (int k = 0; k < 20; ++k)
        data.ValueText[static_cast<size_t>(k)] = NumberText::integer(p.byte(static_cast<size_t>(k + 2)));
    finishLiveRecord(data, fx, EngineConditions{1, 0, 0});
}

inline const AnswerDispatch& testDispatch()
{
    // Built on the first call and kept until the program ends, so the pointer makeWindow stores in
    // the window stays valid.
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d;
        d.setDecoder(AnswerDispatch::RowLiveJanuary, decodeTestRecord);
        return d;
    }();
    return dispatch;
}

// A program folder, the simulator on a pseudo-terminal mapped to COM1, and an engine window for the
// January 5.1 unit (code 8) with a small profile of 20 parameters.
class EngineSimFixture : public ::testing::Test
{
  protected:
    // Members are destroyed in reverse order: the window goes before the ledger it was given, and
    // the folder goes last.
    QTemporaryDir home;
    ReleaseLedger releases; // the program's, as the program hands it to its windows
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<TECU> ecu;
    // Filled by the showWarning hook, so tests can check a warning's text without a box coming up.
    QStringList warnings;

    // Must match the count in decodeTestRecord, which fills the same parameters.
    static constexpr int kParams = 20;

    // The January 5.1 scenario, or the scenario text given.
    void startSim(SimMode mode, const std::string& scenario = {})
    {
        SimOptions options;
        options.mode = mode;
        sim = std::make_unique<Simulator>(simlink::ownPath(options));
        std::string error;
        if (scenario.empty())
            ASSERT_TRUE(sim->addScenarioFile(QM_SOURCE_DIR "/sim/scenarios/january51.txt", &error)) << error;
        else
            ASSERT_TRUE(sim->addScenarioText(scenario, &error)) << error;
        // A failed ASSERT returns from this helper at once, so the port is mapped only to a
        // simulator that has started.
        ASSERT_TRUE(sim->start(&error)) << error;
        mapPort();
    }

    // A scenario file shipped in sim/scenarios.
    void startShippedSim(SimMode mode, const std::string& file)
    {
        SimOptions options;
        options.mode = mode;
        sim = simlink::running(options, file, /*fromFile=*/true);
        ASSERT_TRUE(sim);
        mapPort();
    }

    // COM1 is the simulator's device.
    void mapPort() const
    {
        // Needs the INI folder made in SetUp, since a stream does not create folders. The file is
        // closed at the end of the statement, ready for the program to read.
        std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << sim->devicePath() << "\n";
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Paths are made by plain joining, as in ProgramDir + "INI/comports.cfg", so the closing
        // slash is required.
        Hub().ProgramDir = home.path().toStdString() + "/";
        QDir(home.path()).mkpath(QStringLiteral("INI"));
        QDir(home.path()).mkpath(QStringLiteral("LOG"));
        Hub().UnitType = 8;
        Hub().Idle = 0;
        Hub().ToleranceIndication = 0;
        Hub().SwitchingUnit = 0;
        Live().AutoStart = false;
        Live().RequestInterval = 100;
        Live().P3Interval = 55;
        // Both adapters use port 1, the COM1 that mapPort points at the simulator.
        Live().KLinePortIndex = 1;
        Live().ElmPortIndex = 1;
        Live().ConnectAttempts = 3;
        Live().InitCycle = 0;
        Live().LogTiming = false;
        // The hook holds this fixture's address, so TearDown must remove it before the fixture is
        // gone.
        EngineServices().showWarning = [this](const QString& text) { warnings << text; };
        EngineServices().searchPort = nullptr;
        COMPortFunc.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
    }

    void TearDown() override
    {
        // The diagnosis is stopped while the simulator can still answer, and the window is
        // destroyed before the hooks are cleared. A test that made no window skips this.
        if (ecu) {
            stopDiagnosis();
            ecu.reset();
        }
        EngineServices() = EngineHooks{};
        COMPortFunc.SetBoxFunction(nullptr);
        if (sim)
            sim->stop();
    }

    void useAdapter(bool kLine)
    {
        // The live flag and the stored option must name the same adapter.
        Live().KLineAdapter = kLine;
        Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    }

    void makeWindow()
    {
        ecu = std::make_unique<TECU>();
        ecu->setReleaseLedger(releases);
        ecu->Dispatch = &testDispatch();
        for (int k = 0; k < kParams; ++k) {
            ecu->ParamName[static_cast<size_t>(k)] = QStringLiteral("P%1").arg(k);
            // The scale runs from 0 to 255, the range of one data byte, in steps of 50 with no
            // decimals.
            ecu->ParamScale[static_cast<size_t>(k)] = TParamScale{0, 255, 50, 0, 0};
        }
        ecu->IniFileName = home.filePath(QStringLiteral("INI/j51e2.ini"));
        // Each set is a count followed by that many parameter numbers, and a colon ends it: the
        // first holds the four parameters 0, 9, 3 and 10, the rest are empty.
        ecu->ComboList_label = QStringLiteral("4,0,9,3,10,:0,:0,:0,:0,:0,:0,:0,:0,:");
        ecu->ComboListG_label = QStringLiteral("2,9,10,:0,:0,:0,:0,:0,:0,:0,:0,:");
        ecu->PlotAxisY = 9;
        ecu->PlotAxisX = 10;
        ecu->resize(1200, 800);
    }

    QString panel(int i) const { return ecu->ui.StatusBar1->panelText(i); }

    // Events are processed during the wait, so the window and its timers keep working. It returns
    // true as soon as the condition holds and false once the time is up.
    bool waitFor(const std::function<bool()>& condition, int ms) { return QTest::qWaitFor(condition, ms); }

    void stopDiagnosis()
    {
        if (!ecu->diagnosisRunning())
            return;
        // The click only asks for the stop; the diagnosis ends later, while events are processed.
        ecu->SpeedButton2Click();
        waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs);
    }

    std::string valueText(int k)
    {
        return ecu->Model.with([k](const EngineData& d) { return d.ValueText[static_cast<size_t>(k)]; });
    }

    std::vector<SimRequest> requestsOf(std::initializer_list<uint8_t> payload)
    {
        // Only whole payloads match: {0x3E} does not find a longer request that begins with 3E.
        // The order of the record is kept.
        std::vector<SimRequest> out;
        const std::vector<uint8_t> want(payload);
        for (const SimRequest& r : sim->requests())
            if (r.payload == want)
                out.push_back(r);
        return out;
    }

    std::string logText() const
    {
        // Read afresh on each call, so it can be polled during a diagnosis. A log that does not
        // exist yet gives an empty string.
        std::ifstream in(Hub().ProgramDir + "LOG/ecu.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::string hex(const std::vector<uint8_t>& bytes)
    {
        std::string s;
        for (uint8_t b : bytes)
            s += NumberText::hex(b, 2) + " ";
        return s;
    }
};
