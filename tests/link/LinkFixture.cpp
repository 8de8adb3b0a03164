#include "LinkFixture.h"

#include "platform/Clock.h"


#include <sstream>
#include <thread>

void LinkFixture::SetUp()
{
    ASSERT_TRUE(folder_.valid());
    Hub().Events.resetAll();
    ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/test.log"));

    LiveSettings& live = Live();
    live.KLineAdapter = true;
    live.KLinePortIndex = 1;
    live.ElmPortIndex = 1;
    live.ElmBaudIndex = 1;
    live.InitMethod1 = true;
    live.InitCycle = 1;
    live.ConnectAttempts = 3;
    live.P3Interval = 20;
    live.TiniL = 25;
    live.KLineTestMethod = false;
    live.LogTiming = false;
    live.UseDtr = false;
    live.UseRts = false;

    link_.SetBoxFunction([this](std::string_view caption, std::string_view text, std::stop_token) {
        std::lock_guard lock(boxMutex_);
        boxes_.push_back({std::string(caption), std::string(text)});
    });
    link_.Connected = 0;
    link_.SessionActive = 0;
    link_.AnswerValid = 0;
    link_.NoDataCount = 0;
    link_.ElmCanMode = 0;
    link_.ElmFullVersion = 0;
    link_.PortScanRunning = 0;
    link_.SurveyRunning = 0;
    link_.WakeupOffsetMs = 0;
    link_.GuardMs = TCOMPortFunc::DefaultGuardMs;
}

void LinkFixture::TearDown()
{
    link_.ClosePort();
    if (simOwner_)
        simOwner_->stop();
    link_.SetBoxFunction(nullptr);
    Hub().LogFile.close();
    Live().P3Interval = 55;
    Live().KLinePortIndex = 0;
    Live().ElmPortIndex = 0;
}

void LinkFixture::startSim(SimOptions options, const std::string& scenario)
{
    simOwner_ = std::make_unique<Simulator>(options);
    sim_ = simOwner_.get();
    std::string error;
    ASSERT_TRUE(sim_->addScenarioText(scenario, &error)) << error;
    ASSERT_TRUE(sim_->start(&error)) << error;
    // A fixed path stays the adapter's name when the simulator goes and comes back.
    ASSERT_TRUE(folder_.mapPort(1, options.linkPath.empty() ? sim_->slavePath() : options.linkPath));
    Live().KLineAdapter = options.mode == SimMode::KLine;
}

void LinkFixture::openPort()
{
    link_.OpenPort();
    ASSERT_TRUE(link_.PortOpen()) << link_.PortStatus();
}

LinkFixture::Result LinkFixture::exchange(uint8_t target, std::initializer_list<uint8_t> body)
{
    Result result;
    link_.PortHandle.purge();
    link_.RequestBody.fill(0);
    std::copy(body.begin(), body.end(), link_.RequestBody.begin());
    if (!link_.BuildRequest(target, 0, static_cast<int>(body.size())))
        return result;
    // Stand in for the answer thread: take the frame when it is announced, then mark it processed.
    EventHub::Id which = EventHub::Count;
    if (Hub().Events.waitAny(EventHub::AnswerReadyEvent, EventHub::AnswerProcessedEvent, which, {}, 5000) !=
        EventHub::Wait::Signalled)
        return result;
    result.end = which;
    result.frame = rxFrame();
    result.done = link_.EndSetupExchange();
    return result;
}

std::vector<uint8_t> LinkFixture::rxFrame() const
{
    std::lock_guard lock(Hub().RxLock);
    return {link_.RxFrame.begin(), link_.RxFrame.begin() + link_.RxCount};
}

std::string LinkFixture::logText() const
{
    return folder_.read("LOG/test.log");
}

std::vector<std::string> LinkFixture::logLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(logText());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<LinkFixture::Box> LinkFixture::boxes() const
{
    std::lock_guard lock(boxMutex_);
    return boxes_;
}

void LinkFixture::replug()
{
    sim_->stop();
    std::string error;
    ASSERT_TRUE(sim_->start(&error)) << error;
}

void LinkFixture::unplug()
{
    sim_->closePort();
    const int64_t deadline = Clock::nowMs() + 2000;
    while (!sim_->closed() && Clock::nowMs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(sim_->closed());
}
