#pragma once

#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "sim/Simulator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The link as a test against the simulator starts from, and the simulator itself.
namespace simlink {

// What the suites choose differently; everything else starts from the settings' own defaults.
struct Start
{
    int port = 1; // COM index of both adapters; 0 for none chosen
    int initCycle = 1;
    int connectAttempts = 3;
    int p3 = 20;
};

// The K-Line adapter on the start's port with one fast init and no timing log, and the link with none of
// its flags left over from an earlier test; `box` stands in for the link's message boxes.
inline void reset(const Start& start, TCOMPortFunc::BoxFunction box)
{
    LiveSettings& live = Live();
    live.KLineAdapter = true;
    live.KLinePortIndex = start.port;
    live.ElmPortIndex = start.port;
    live.ElmBaudIndex = 1;
    live.InitMethod1 = true;
    live.InitCycle = start.initCycle;
    live.ConnectAttempts = start.connectAttempts;
    live.P3Interval = start.p3;
    live.TiniL = 25;
    live.KLineTestMethod = false;
    live.LogTiming = false;
    live.UseDtr = false;
    live.UseRts = false;

    TCOMPortFunc& link = COMPortFunc;
    link.SetBoxFunction(std::move(box));
    link.Connected = 0;
    link.SessionActive = 0;
    link.AnswerValid = 0;
    link.NoDataCount = 0;
    link.ElmCanMode = 0;
    link.ElmFullVersion = 0;
    link.PortScanRunning = 0;
    link.InitTuningRunning = 0;
    link.SurveyRunning = 0;
    link.WakeupOffsetMs = 0;
    link.GuardMs = TCOMPortFunc::DefaultGuardMs;
}

// The options with a link path of their own when they have none. A pseudo-terminal's number is free again
// once the simulator closes it, and the next one opened, by a test in another process, may take it: a program
// that reopens its port after a pulled adapter would then talk to that test's simulator. The link goes with
// the closed port, so the reopened port is absent, as an unplugged adapter is.
inline SimOptions ownPath(SimOptions options)
{
    static QTemporaryDir folder;
    static std::atomic<int> count{0};
    if (options.linkPath.empty())
        options.linkPath = folder.filePath(QStringLiteral("tty%1").arg(++count)).toStdString();
    return options;
}

// A running simulator on a scenario text (or, with fromFile, a scenario file shipped in sim/scenarios);
// null, with the test failed, when it cannot start.
inline std::unique_ptr<Simulator> running(const SimOptions& options, const std::string& scenario,
                                          bool fromFile = false)
{
    auto sim = std::make_unique<Simulator>(ownPath(options));
    std::string error;
    const bool loaded =
        fromFile ? sim->addScenarioFile(std::string(QM_SOURCE_DIR) + "/sim/scenarios/" + scenario, &error)
                 : sim->addScenarioText(scenario, &error);
    if (!loaded || !sim->start(&error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return sim;
}

// A K-Line adapter behind a fixed path, which keeps its device name when it is plugged in again.
inline std::unique_ptr<Simulator> adapterAt(const std::string& linkPath, const std::string& scenario)
{
    SimOptions options;
    options.mode = SimMode::KLine;
    options.linkPath = linkPath;
    return running(options, scenario);
}

// A text split at line feeds.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace simlink
