#include "answer/DecodeTexts.h"
#include "decode/ECUAnswerCheck.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "tests/support/PassGate.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The link object as the answer thread sees it: a stored frame with its count, and the flags.
class FakeLink : public AnswerLink
{
  public:
    std::atomic<uint8_t> valid{0};
    std::atomic<uint8_t> connected{0};
    std::atomic<uint8_t> testerPresent{0};
    std::atomic<int> writeAcks{0};
    std::array<uint8_t, 500> frame{};
    size_t count = 0;
    mutable PassGate gate;

    // Stores a frame as the exchange thread does.
    void store(std::vector<uint8_t> bytes)
    {
        std::lock_guard<std::mutex> guard(Hub().RxLock);
        frame.fill(0);
        std::copy(bytes.begin(), bytes.end(), frame.begin());
        count = bytes.size();
    }
    std::vector<uint8_t> stored()
    {
        std::lock_guard<std::mutex> guard(Hub().RxLock);
        return {frame.begin(), frame.begin() + static_cast<long>(count)};
    }

    uint8_t answerValid() const override
    {
        return gate.pass([this] { return valid.load(); });
    }
    std::span<const uint8_t> rxFrame() const override { return frame; }
    size_t rxCount() const override { return count; }
    void clearRxFrame() override
    {
        frame.fill(0);
        count = 0;
    }
    void setTesterPresentOk(uint8_t v) override { testerPresent = v; }
    void setConnected(uint8_t v) override { connected = v; }
    void setSecurityGranted(uint8_t) override {}
    void setSecurityKey(uint32_t) override {}
    void setTimingChanged(int) override {}
    void setExtendedSession(int) override {}
    void addWriteAck() override { ++writeAcks; }
    void resetWriteAck() override { writeAcks = 0; }
};

std::vector<uint8_t> frameOf(std::vector<uint8_t> payload, uint8_t source = 0x10)
{
    std::vector<uint8_t> f;
    f.reserve(payload.size() + 4);
    f.push_back(static_cast<uint8_t>(0x80 + payload.size()));
    f.push_back(0xF1);
    f.push_back(source);
    for (uint8_t b : payload)
        f.push_back(b);
    uint8_t sum = 0;
    for (uint8_t b : f)
        sum = static_cast<uint8_t>(sum + b);
    f.push_back(sum);
    return f;
}

struct AnswerThread : ::testing::Test
{
    EngineModel model;
    FakeLink link;
    AnswerDispatch dispatch;
    std::vector<std::string> warnings;
    std::vector<std::string> shown; // ValueText[0] at every refresh of the value pages
    std::unique_ptr<ECUAnswerCheck> thread;

    void SetUp() override
    {
        Hub().Events.resetAll();
        Hub().SyncDecoding = 1;
        Live().LogTiming = false;
        model.DiagnosisUnit = 7;
        // A live record that shows its byte 2 in slot 0.
        dispatch.setDecoder(AnswerDispatch::RowLiveJanuary, [](const AnswerPayload& p, const DecodeContext&,
                                                               EngineData& d, DecodeEffects& fx) {
            d.ValueText[0] = std::to_string(p.byte(2));
            fx.show(StepShowParameters);
        });
    }
    void TearDown() override
    {
        link.gate.release();
        if (thread)
            thread->stopAndJoin();
        Hub().Events.resetAll();
        Hub().SyncDecoding = 0;
    }

    void start()
    {
        ECUAnswerCheck::Setup s;
        s.Model = &model;
        s.Link = &link;
        s.Dispatch = &dispatch;
        s.Display.Direct = true;
        s.Display.ShowWarning = [this](const std::string& t) { warnings.push_back(t); };
        s.Display.ShowParameters = [this] {
            shown.push_back(model.with([](EngineData& d) { return d.ValueText[0]; }));
        };
        thread = std::make_unique<ECUAnswerCheck>(std::move(s));
        thread->start();
    }

    bool processed()
    {
        return Hub().Events.wait(EventHub::AnswerProcessedEvent, {}, 5000) == EventHub::Wait::Signalled;
    }

    // One synchronous exchange: the answer is stored, announced, and decoded before the next request.
    void answerNow(std::vector<uint8_t> frame)
    {
        link.store(std::move(frame));
        Hub().Events.set(EventHub::AnswerReadyEvent);
        ASSERT_TRUE(processed());
    }
};

TEST_F(AnswerThread, SynchronousAnswersAreDecodedInOrderAndClearedAfterTheCopy)
{
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    for (uint8_t v : {11, 12, 13})
        answerNow(frameOf({0x61, 0x01, v}));
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(link.stored(), std::vector<uint8_t>{});
    answerNow(frameOf({0xC1, 0xEF, 0x8F}, 0x11));
    answerNow(frameOf({0x7E, 0x00}));
    answerNow(frameOf({0x54}));
    EXPECT_EQ(link.connected.load(), 1);
    EXPECT_EQ(link.testerPresent.load(), 1);
    EXPECT_EQ(warnings, std::vector<std::string>{decodetexts::kResetDone});
    EXPECT_EQ(thread->passes(), 6u);
}

TEST_F(AnswerThread, PipelinedAnswerIsDecodedWhenTheNextExchangeStarts)
{
    Hub().SyncDecoding = 0;
    link.valid = 1;
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    link.store(frameOf({0x61, 0x01, 21}));
    Hub().Events.set(EventHub::AnswerReadyEvent); // ignored in this mode
    Hub().Events.set(EventHub::ExchangeOverEvent);
    ASSERT_TRUE(processed());
    EXPECT_EQ(shown, std::vector<std::string>{"21"});
    // The answer-ready event of the decoded exchange was consumed: nothing decodes it twice.
    link.store(frameOf({0x61, 0x01, 22}));
    Hub().Events.set(EventHub::ExchangeOverEvent);
    ASSERT_TRUE(processed());
    EXPECT_EQ(shown, (std::vector<std::string>{"21", "22"}));
    EXPECT_FALSE(Hub().Events.isSet(EventHub::AnswerReadyEvent));
}

// The test plays the exchange and polling threads. Exchange N fails after a valid answer; exchange N+1
// begins without one, so it raises no ExchangeOverEvent, and it ends before the answer thread's next pass
// has looked at the answer flag. That pass finds a valid answer while the polling thread waits for it: it
// takes that answer now rather than wait for an exchange that cannot begin, and the pipeline goes on.
TEST_F(AnswerThread, PipelinedPassBegunAfterTheNextExchangeTakesItsAnswer)
{
    const auto exchangeDone = [] {
        Hub().Events.set(EventHub::ExchangeDoneEvent);
        return Hub().Events.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, 5000) ==
               EventHub::Wait::Signalled;
    };
    Hub().SyncDecoding = 0;
    link.valid = 1;
    link.store(frameOf({0x61, 0x01, 21})); // answer N-1
    link.gate.holdPass(3);
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    ASSERT_TRUE(link.gate.waitBegun(1));
    // Exchange N: its request is out, so answer N-1 is decoded; then no answer comes.
    Hub().Events.set(EventHub::ExchangeOverEvent);
    ASSERT_TRUE(link.gate.waitBegun(2));
    link.valid = 0;
    Hub().Events.set(EventHub::ExchangeOverEvent);
    ASSERT_TRUE(link.gate.waitHeld());
    Hub().Events.set(EventHub::AnswerReadyEvent);
    ASSERT_TRUE(exchangeDone());
    EXPECT_EQ(shown, std::vector<std::string>{"21"});
    // Exchange N+1, while pass 3 has not yet read the flag.
    link.store(frameOf({0x61, 0x01, 22}));
    link.valid = 1;
    Hub().Events.set(EventHub::AnswerReadyEvent);
    link.gate.release();
    ASSERT_TRUE(exchangeDone());
    EXPECT_EQ(shown, (std::vector<std::string>{"21", "22"}));
    // Exchanges N+2 and N+3 begin after a valid answer: pipelined again. Each answer is stored once the
    // pass the exchange's start woke is over.
    int pass = 5;
    for (uint8_t v : {23, 24}) {
        Hub().Events.set(EventHub::ExchangeOverEvent);
        ASSERT_TRUE(link.gate.waitBegun(pass++));
        link.store(frameOf({0x61, 0x01, v}));
        Hub().Events.set(EventHub::AnswerReadyEvent);
        ASSERT_TRUE(exchangeDone());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"21", "22", "23"}));
}

TEST_F(AnswerThread, DisplayStepsRunOnTheGuiThread)
{
    ECUAnswerCheck::Setup s;
    s.Model = &model;
    s.Link = &link;
    s.Dispatch = &dispatch;
    QThread* gui = QThread::currentThread();
    std::vector<bool> onGui;
    unsigned refreshed = 0;
    s.Display.ShowParameters = [&] { onGui.push_back(QThread::currentThread() == gui); };
    s.Display.Refresh = [&](unsigned steps) {
        onGui.push_back(QThread::currentThread() == gui);
        refreshed |= steps;
    };
    s.Display.ShowWarning = [&](const std::string& t) {
        onGui.push_back(QThread::currentThread() == gui);
        warnings.push_back(t);
    };
    thread = std::make_unique<ECUAnswerCheck>(std::move(s));
    thread->start();
    Hub().Events.set(EventHub::PollStartedEvent);
    for (auto payload : {std::vector<uint8_t>{0x61, 0x01, 1}, {0x61, 0x03}, {0x51}}) {
        link.store(frameOf(payload));
        Hub().Events.set(EventHub::AnswerReadyEvent);
        ASSERT_TRUE(QTest::qWaitFor([] { return Hub().Events.isSet(EventHub::AnswerProcessedEvent); },
                                    testtime::kLongMs));
        ASSERT_TRUE(processed());
    }
    // Display steps are queued to the GUI thread: wait until the last one, the warning, has run.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !warnings.empty() && (refreshed & StepAdcGrid); }, testtime::kLongMs));
    EXPECT_EQ(onGui, std::vector<bool>(onGui.size(), true));
    EXPECT_TRUE(refreshed & StepAdcGrid);
    EXPECT_EQ(warnings, std::vector<std::string>{decodetexts::kResetDone});
}

TEST_F(AnswerThread, FramesOfOtherUnitsStayAndStillCountAsProcessed)
{
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    const std::vector<uint8_t> foreign = frameOf({0x61, 0x01, 5}, 0x12);
    answerNow(foreign);
    EXPECT_EQ(link.stored(), foreign);
    EXPECT_TRUE(shown.empty());
    // An engine frame without a valid format is consumed but not decoded.
    answerNow({0x7F, 0xF1, 0x10, 0x61, 0x01, 5});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(link.stored(), std::vector<uint8_t>{});
}

TEST_F(AnswerThread, StopBeforePollingStartsEndsWithoutAPass)
{
    start();
    thread->stopAndJoin();
    EXPECT_FALSE(thread->running());
    EXPECT_EQ(thread->passes(), 0u);
    EXPECT_FALSE(Hub().Events.isSet(EventHub::AnswerProcessedEvent));
}

TEST_F(AnswerThread, StopWhileWaitingForAnAnswerEndsWithoutAPass)
{
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    answerNow(frameOf({0x7E}));
    thread->stopAndJoin();
    EXPECT_EQ(thread->passes(), 1u);
    EXPECT_FALSE(Hub().Events.isSet(EventHub::AnswerProcessedEvent));
}

TEST_F(AnswerThread, StartAndStopAHundredTimesLeavesNoThread)
{
    for (int i = 0; i < 100; ++i) {
        start();
        if (i % 2)
            Hub().Events.set(EventHub::PollStartedEvent);
        if (i % 4 == 1)
            answerNow(frameOf({0x7E}));
        thread->stopAndJoin();
        ASSERT_FALSE(thread->running()) << i;
        thread.reset();
        Hub().Events.resetAll();
    }
}

TEST_F(AnswerThread, TimingLineOnEveryPassWhenTicked)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("ecu.log").toStdString();
    ASSERT_TRUE(Hub().LogFile.create(path));
    Live().LogTiming = true;
    start();
    Hub().Events.set(EventHub::PollStartedEvent);
    answerNow(frameOf({0x7E}));
    answerNow(frameOf({0x7E}, 0x12)); // ignored frames are timed too
    Live().LogTiming = false;
    answerNow(frameOf({0x7E}));
    thread->stopAndJoin();
    Hub().LogFile.close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    size_t lines = 0;
    for (size_t at = log.find("Time: "); at != std::string::npos; at = log.find("Time: ", at + 1)) {
        ++lines;
        const size_t end = log.find("\n\n", at);
        ASSERT_NE(end, std::string::npos);
        for (size_t i = at + 6; i < end; ++i)
            EXPECT_TRUE(log[i] >= '0' && log[i] <= '9') << log;
    }
    EXPECT_EQ(lines, 2u) << log;
}

} // namespace
