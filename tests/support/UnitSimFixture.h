#pragma once

#include "frame/EngineHooks.h"
#include "frame/FrameTexts.h"
#include "frame/ReleaseLedger.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "sim/Simulator.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"
#include "units/body/climate/TSAUO.h"
#include "widgets/PanelStatusBar.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One unit window against the simulator: a program folder whose COM1 is the simulator's pseudo-terminal,
// the unit's scenario, the window, and recorders in place of the short-message window and the link's
// message boxes. Window is a unit window (UnitWindow) made by its default constructor.
template <class Window> class UnitSimFixture : public ::testing::Test
{
  protected:
    ProgramFolder folder;
    ReleaseLedger releases; // the program's, as the program hands it to its windows
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<Window> window;
    QStringList warnings;
    std::atomic<int> linkBoxes{0};

    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        Hub().Events.resetAll();
        Hub().Idle = 0;
        Hub().SwitchingUnit = 0;
        Live().AutoStart = false;
        Live().RequestInterval = 100;
        simlink::reset({.initCycle = 0, .p3 = 55},
                       [this](std::string_view, std::string_view, std::stop_token) { ++linkBoxes; });
        EngineServices().showWarning = [this](const QString& text) { warnings << text; };
        EngineServices().searchPort = nullptr;
        useAdapter(true);
    }

    void TearDown() override
    {
        if (window) {
            stopDiagnosis();
            window.reset();
        }
        EngineServices() = EngineHooks{};
        COMPortFunc.SetBoxFunction(nullptr);
        if (sim)
            sim->stop();
        Live().KLinePortIndex = 0;
        Live().ElmPortIndex = 0;
    }

    // linkPath: the adapter's device stays there when the simulator is stopped and started again (an adapter
    // pulled out and plugged back in).
    void startSim(SimMode mode, const std::string& scenario, const std::string& linkPath = {})
    {
        SimOptions options;
        options.mode = mode;
        options.linkPath = linkPath;
        sim = simlink::running(options, scenario);
        ASSERT_TRUE(sim);
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        useAdapter(mode == SimMode::KLine);
    }

    void useAdapter(bool kLine)
    {
        Live().KLineAdapter = kLine;
        Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    }

    Window& makeWindow() { return takeWindow(std::make_unique<Window>()); }

    // A window made elsewhere (one of the shared unit list's, say), sized as the tests size theirs and
    // logging without asking for a file; not shown yet.
    Window& takeWindow(std::unique_ptr<Window> made)
    {
        window = std::move(made);
        window->setReleaseLedger(releases);
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        return *window;
    }

    // The same, shown as the program shows it: the climate window fills its actuator list once shown.
    void showWindow(std::unique_ptr<Window> made)
    {
        takeWindow(std::move(made)).show();
        if (auto* climate = dynamic_cast<TSAUO*>(window.get()))
            climate->prepareShown();
    }

    // The link given up for lost: the reconnection runs.
    bool restoring() const
    {
        return panel(1) == t(frametexts::kLinkLostRestoring) && window->ProgressBar &&
               window->ProgressBar->isVisible();
    }

    QString panel(int i) const { return window->ui.StatusBar1->panelText(i); }
    // While a release due to the window's unit is held back from another unit behind the adapter.
    QString heldWarning() const
    {
        return t(releasetexts::kOutputMayBeOn) + QStringLiteral(" (") + window->windowTitle().trimmed() +
               QLatin1Char(')');
    }

    // The text of a scenario file shipped in sim/scenarios.
    static std::string shippedScenario(const char* file)
    {
        QFile in(QString::fromUtf8(QM_SOURCE_DIR "/sim/scenarios/") + QString::fromUtf8(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    }

    static bool waitFor(const std::function<bool()>& condition, int ms = testtime::kLongMs)
    {
        return QTest::qWaitFor(condition, ms);
    }

    // Starts the diagnosis and waits for the first answer; when none is shown, says why.
    ::testing::AssertionResult startAndConnect()
    {
        window->SpeedButton1Click();
        const QString received = QString::fromUtf8(frametexts::kDataReceived);
        const bool settled = waitFor([&] { return panel(1) == received || !window->diagnosisRunning(); });
        if (settled && window->diagnosisRunning())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (settled ? "the diagnosis ended" : "no answer shown within 15 s") << "\n"
               << whatHappened();
    }

    void stopDiagnosis()
    {
        if (!window->diagnosisRunning())
            return;
        window->SpeedButton2Click();
        waitFor([this] { return !window->diagnosisRunning(); });
    }

    using Bytes = std::vector<uint8_t>;

    // Every payload the unit at this address received, in order.
    std::vector<Bytes> sentTo(int unit) const
    {
        std::vector<Bytes> out;
        for (const SimRequest& r : sim->requests())
            if (r.unit == unit)
                out.push_back(r.payload);
        return out;
    }

    // The requests the unit at this address received after its wake-up (which may end an old session with
    // StopCommunication before its StartCommunication), in order.
    std::vector<Bytes> payloadsTo(int unit) const
    {
        std::vector<Bytes> out = sentTo(unit);
        const auto wakeUp = [](const Bytes& p) { return p == Bytes{0x82} || p == Bytes{0x81}; };
        out.erase(out.begin(), std::find_if_not(out.begin(), out.end(), wakeUp));
        return out;
    }

    size_t countTo(int unit, const Bytes& body) const
    {
        const std::vector<Bytes> all = payloadsTo(unit);
        return static_cast<size_t>(std::count(all.begin(), all.end(), body));
    }

    bool waitForCountTo(int unit, const Bytes& body, size_t n)
    {
        return waitFor([&] { return countTo(unit, body) >= n; });
    }

    std::string logText() const
    {
        return folder.read(QString::fromStdString("LOG/" + window->logName() + ".log"));
    }

    // Why a wait on the window ended otherwise than expected: what its status bar says, the exchange log, and
    // what the unit received (milliseconds from the first request, address, payload, answered or not).
    std::string whatHappened() const
    {
        std::string out = "status:";
        for (int i = 0; i < window->ui.StatusBar1->panelCount(); ++i)
            out += " [" + panel(i).toStdString() + "]";
        out += "\nlog:\n" + logText() + "\nthe unit received:\n";
        const std::vector<SimRequest> all = sim->requests();
        for (const SimRequest& r : all) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(r.time - all.front().time);
            out += std::to_string(ms.count()) + " " + byteText(r.unit) + ":";
            for (uint8_t b : r.payload)
                out += " " + byteText(b);
            out += r.answered ? "\n" : " (unanswered)\n";
        }
        return out;
    }

    static std::string byteText(int byte)
    {
        static const char digits[] = "0123456789ABCDEF";
        return {digits[(byte >> 4) & 0xF], digits[byte & 0xF]};
    }

    // How often the log says the link was lost.
    size_t linkLosses() const
    {
        const std::string log = logText();
        size_t n = 0;
        for (size_t at = log.find(frametexts::kLogLinkLost); at != std::string::npos;
             at = log.find(frametexts::kLogLinkLost, at + 1))
            ++n;
        return n;
    }
};
