/*
 * Runs the link code against a simulator, in the order startSim, openPort, then send or exchange.
 * The port, Hub and Live are shared by the whole process, so SetUp resets events and log, and
 * TearDown closes the port and puts the changed settings back for the next test.
 */
#include "LinkFixture.h"

#include "platform/Clock.h"
#include "tests/support/SimLink.h"

#include <thread>

void LinkFixture::SetUp()
{
    ASSERT_TRUE(folder_.valid());
    Hub().Events.resetAll();
    ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/test.log"));
    simlink::reset({}, [this](std::string_view caption, std::string_view text, std::stop_token) {
        std::lock_guard lock(boxMutex_);
        boxes_.push_back({std::string(caption), std::string(text)});
    });
}

void LinkFixture::TearDown()
{
    link_.ClosePort();
    if (simOwner_)
        simOwner_->stop();
    // The recorder holds a pointer to this fixture, so it must be gone before the fixture is.
    link_.SetBoxFunction(nullptr);
    Hub().LogFile.close();
    Live().P3Interval = 55;
    Live().KLinePortIndex = 0;
    Live().ElmPortIndex = 0;
}

void LinkFixture::startSim(SimOptions options, const std::string& scenario)
{
    simOwner_ = simlink::running(options, scenario);
    sim_ = simOwner_.get();
    ASSERT_TRUE(sim_);
    // A fixed path stays the adapter's name when the simulator goes and comes back.
    ASSERT_TRUE(folder_.mapPort(1, sim_->devicePath()));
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
    if (!send(target, body))
        return result;
    // Stand in for the answer thread: take the frame when it is announced, then mark it processed.
    EventHub::Id which = EventHub::Count;
    // On a refused request, or after 5000 ms without either event, the result keeps its defaults:
    // end is Count, done is TimedOut and the frame is empty.
    if (Hub().Events.waitAny(EventHub::AnswerReadyEvent, EventHub::AnswerProcessedEvent, which, {}, 5000) !=
        EventHub::Wait::Signalled)
        return result;
    result.end = which;
    // Copied before EndSetupExchange, while the frame still belongs to this exchange.
    result.frame = rxFrame();
    result.done = link_.EndSetupExchange();
    return result;
}

bool LinkFixture::send(uint8_t target, std::initializer_list<uint8_t> body)
{
    link_.PortHandle.purge();
    // Leaves no bytes of a longer earlier request behind the new body.
    link_.RequestBody.fill(0);
    std::copy(body.begin(), body.end(), link_.RequestBody.begin());
    return link_.BuildRequest(target, 0, static_cast<int>(body.size()));
}

std::vector<uint8_t> LinkFixture::rxFrame() const
{
    // Count and bytes are taken under one lock, so they belong to the same frame.
    std::lock_guard lock(Hub().RxLock);
    return {link_.RxFrame.begin(), link_.RxFrame.begin() + link_.RxCount};
}

std::string LinkFixture::logText() const
{
    return folder_.read("LOG/test.log");
}

std::vector<std::string> LinkFixture::logLines() const
{
    return simlink::lines(logText());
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
