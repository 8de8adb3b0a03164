/*
 * Runs surveys against a simulator in place of a real unit. Set-up puts the shared hub and link
 * settings into a known state, a start function launches the simulator and maps its device to port
 * 1, and the survey then reports to the recording view. Tests read the outcome from that view, the
 * log file or the simulator's list of requests. The simulator has to be started before requests
 * are read or waited for, as those functions use it without a null check.
 */
#include "SurveyFixture.h"

#include "catalogue/SurveyRunner.h"
#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "tests/support/SimLink.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

std::string hexByte(int b)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b & 0xFF);
    return text;
}

// A unit above 0xFF gets its high byte in front: unit 0x10 with payload 21 01 gives "10: 21 01",
// and 0x7E0 gives "07E0: ..." because hexByte masks off all but the low byte.
std::string formatRequest(int unit, const std::vector<uint8_t>& payload)
{
    std::string text = (unit > 0xFF ? hexByte(unit >> 8) : std::string()) + hexByte(unit) + ":";
    for (uint8_t b : payload)
        text += " " + hexByte(b);
    return text;
}

} // namespace

// Shares its format with requestTexts, so the two can be compared as strings.
std::string requestText(int unit, std::initializer_list<uint8_t> payload)
{
    return formatRequest(unit, std::vector<uint8_t>(payload));
}

void SurveyFixture::SetUp()
{
    ASSERT_TRUE(folder_.valid());
    Hub().Events.resetAll();
    Hub().AbsGazVariant = 0;
    Hub().UnitType = 0;
    // An absent unit must not stop the test on a message box.
    simlink::reset({.initCycle = 0, .connectAttempts = 1},
                   [](std::string_view, std::string_view, std::stop_token) {});
}

void SurveyFixture::TearDown()
{
    // The survey thread is joined first, before the port, the box function and the simulator are
    // taken away. The settings below are globals that outlive the test, so they are put back for
    // the next one.
    SurveyRunner::stopAndJoin();
    COMPortFunc.ClosePort();
    COMPortFunc.SetBoxFunction(nullptr);
    if (sim_)
        sim_->stop();
    Hub().LogFile.close();
    Live().KLinePortIndex = 0;
    Live().ElmPortIndex = 0;
    Live().P3Interval = 55;
    Live().InitCycle = 1;
    Live().ConnectAttempts = 3;
    Live().KLineTestMethod = false;
}

void SurveyFixture::mapPort()
{
    // Every other port names a device that does not exist, so that a port search finds only the simulator.
    folder_.mapOthersAbsent();
    ASSERT_TRUE(folder_.mapPort(1, sim_->devicePath()));
}

void SurveyFixture::startSimFile(SimOptions options, const std::string& scenarioFile)
{
    startSim(options, scenarioFile, true);
}

void SurveyFixture::startSimText(SimOptions options, const std::string& scenario)
{
    startSim(options, scenario, false);
}

void SurveyFixture::startSim(const SimOptions& options, const std::string& scenario, bool fromFile)
{
    sim_ = simlink::running(options, scenario, fromFile);
    ASSERT_TRUE(sim_);
    mapPort();
    // Keeps the adapter setting in step with the simulator's mode.
    Live().KLineAdapter = options.mode == SimMode::KLine;
}

void SurveyFixture::startSurvey(Define_ECU::Options options)
{
    ASSERT_EQ(SurveyRunner::start(view_, options), SurveyRunner::Start::Started);
}

void SurveyFixture::runSurvey(Define_ECU::Options options, int timeoutMs)
{
    startSurvey(options);
    ASSERT_TRUE(view_->waitEnd(timeoutMs)) << "the survey did not end";
    // The view hears of the end while the survey thread may still be finishing; after the join the
    // test reads a settled log. On a timeout the assertion returns earlier, and TearDown does the
    // stopping.
    SurveyRunner::stopAndJoin();
}

bool SurveyFixture::waitForRequest(const std::function<bool(const SimRequest&)>& match, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each pass scans the whole record, so a request received before the call matches too.
        for (const SimRequest& r : sim_->requests())
            if (match(r))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string SurveyFixture::logText() const
{
    return folder_.read("LOG/define.log");
}

std::vector<std::string> SurveyFixture::logLines() const
{
    return simlink::lines(logText());
}

std::vector<std::string> SurveyFixture::requestTexts() const
{
    std::vector<std::string> texts;
    for (const SimRequest& r : sim_->requests())
        texts.push_back(formatRequest(r.unit, r.payload));
    return texts;
}
