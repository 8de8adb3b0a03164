#include "LinkFixture.h"

#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "platform/Clock.h"
#include "tests/support/BlockedTime.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

const std::string Request(LinkTexts::kLogRequest);
const std::string Answer(LinkTexts::kLogAnswer);

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.starts_with(prefix))
            out.push_back(l);
    return out;
}

class KLineTest : public LinkFixture
{
  protected:
    void start(const std::string& scenario = EngineScenario, SimOptions options = {})
    {
        options.mode = SimMode::KLine;
        startSim(options, scenario);
        openPort();
    }
    void connect()
    {
        ASSERT_TRUE(link_.KLineFastInit(0x10));
        sim_->clearRecord();
    }
    void arm(const std::string& fault)
    {
        ASSERT_EQ(sim_->control("fault " + fault).rfind("error", 0), std::string::npos);
    }
};

TEST_F(KLineTest, FastInitWakesTheUnitAndConnects)
{
    start();
    EXPECT_TRUE(link_.KLineFastInit(0x10));
    EXPECT_EQ(link_.Connected, 1);
    EXPECT_EQ(link_.SessionActive, 1);
    EXPECT_EQ(link_.WakeupOffsetMs, 0);

    const auto requests = sim_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].payload, Bytes{0x82});
    EXPECT_EQ(requests[1].payload, Bytes{0x81});
    EXPECT_TRUE(requests[1].woken);
    // The wake byte holds the line for 50 ms before the frame goes out.
    EXPECT_GE(link_.WakeupTimeMs, 50.0f);
    EXPECT_GE(link_.WakeupElapsedMs, 49);

    const auto lines = logLines();
    const auto wake = linesStartingWith(lines, "WakeUp: ");
    ASSERT_EQ(wake.size(), 1u);
    EXPECT_TRUE(wake[0].ends_with(std::string(LinkTexts::kLogWakeUpInterval) + "50")) << wake[0];
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogInitOk))) << logText();
    // Connecting is no session: its exchanges are not logged as requests.
    EXPECT_TRUE(linesStartingWith(lines, Request).empty());
}

TEST_F(KLineTest, RequestsRoundTripWithExactLogLines)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto first = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(first.end, EventHub::AnswerReadyEvent);
    EXPECT_EQ(first.done, EventHub::Wait::Signalled);
    EXPECT_EQ(first.frame, (Bytes{0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xFC}));
    const auto second = exchange(0x10, {0x21, 0x02});
    EXPECT_EQ(second.frame.size(), 3u + 12u + 1u);
    EXPECT_EQ(second.frame[3], 0x61);
    const auto third = exchange(0x10, {0x3E, 0x00});
    EXPECT_EQ(third.frame, (Bytes{0x82, 0xF1, 0x10, 0x7E, 0x00, 0x01}));

    EXPECT_EQ(link_.AnswerValid, 1);
    EXPECT_EQ(link_.EchoOk, 1);
    EXPECT_EQ(link_.AnswerReceived, 1);
    EXPECT_EQ(link_.NoDataCount, 0);
    const auto lines = logLines();
    EXPECT_TRUE(contains(lines, Request + "82 10 f1 21 01 "));
    EXPECT_TRUE(contains(lines, Answer + "84 f1 10 61 01 0a 0b "));
    EXPECT_TRUE(contains(lines, Request + "82 10 f1 21 02 "));
    EXPECT_TRUE(contains(lines, Answer + "8c f1 10 61 02 01 02 03 04 05 06 07 08 09 0a "));
    EXPECT_TRUE(contains(lines, Request + "82 10 f1 3e 00 "));
    EXPECT_TRUE(contains(lines, Answer + "82 f1 10 7e 00 "));
    EXPECT_EQ(linesStartingWith(lines, Request).size(), 3u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(KLineTest, LengthByteFramesAreReadWhole)
{
    start("unit 10\nsession open\nlong-frames\n21 01 -> 61 01 0A 0B\n");
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto r = exchange(0x10, {0x21, 0x01});
    ASSERT_EQ(r.frame.size(), 9u);
    EXPECT_EQ(Bytes(r.frame.begin(), r.frame.begin() + 8),
              (Bytes{0x80, 0xF1, 0x10, 0x04, 0x61, 0x01, 0x0A, 0x0B}));
    EXPECT_TRUE(contains(logLines(), Answer + "80 f1 10 04 61 01 0a 0b "));
}

// At the line's own speed the answer comes byte by byte and is read in a few pieces: it is stored whole
// across a short pause, and ends where the line falls silent for longer than an answer may pause; a frame
// cut short that way is no answer, and nothing of it is stored. The reader
// sees a silence only when it looks at the line during it: the silences here last a second, which a reader
// held up by a loaded machine still sees (at 150 ms, a busy two-core machine let one go by unseen).
struct LineSpeedCase
{
    const char* name;
    bool lengthByte; // the unit puts the length in a byte of its own
    const char* fault;
    size_t stored; // bytes of RxFrame
};

class KLineLineSpeedTest : public KLineTest, public ::testing::WithParamInterface<LineSpeedCase>
{
};

TEST_P(KLineLineSpeedTest, AnswerIsWholeUnlessItsLineFallsSilent)
{
    SimOptions options;
    options.byteTimeMs = 0.96; // 10400 baud
    const std::string format = GetParam().lengthByte ? "long-frames\n" : "";
    start("unit 10\nsession open\n" + format + "21 02 -> 61 02 01 02 03 04 05 06 07 08 09 0A\n", options);
    ASSERT_NO_FATAL_FAILURE(connect());
    if (*GetParam().fault)
        arm(GetParam().fault);
    const auto r = exchange(0x10, {0x21, 0x02});
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_EQ(link_.EchoOk, 1);
    EXPECT_EQ(link_.AnswerReceived, GetParam().stored > 0 ? 1 : 0);
    const Bytes whole = GetParam().lengthByte
                            ? Bytes{0x80, 0xF1, 0x10, 0x0C, 0x61, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                            : Bytes{0x8C, 0xF1, 0x10, 0x61, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(r.frame.size(), GetParam().stored);
    const long compared = long(std::min(whole.size(), r.frame.size()));
    EXPECT_EQ(Bytes(r.frame.begin(), r.frame.begin() + compared),
              Bytes(whole.begin(), whole.begin() + compared));
}

INSTANTIATE_TEST_SUITE_P(Answers, KLineLineSpeedTest,
                         ::testing::Values(LineSpeedCase{"LengthInTheFormatByte", false, "", 16},
                                           LineSpeedCase{"LengthByte", true, "", 17},
                                           LineSpeedCase{"ShortPauseInside", false, "gap=8", 16},
                                           LineSpeedCase{"SilenceInside", false, "gap=1000", 0},
                                           LineSpeedCase{"SilenceInsideALengthByteFrame", true, "gap=1000",
                                                         0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The requester is told of an exchange's end before the pause after the answer is over; the next request
// still leaves only once the line has been quiet for all of it.
TEST_F(KLineTest, NextRequestLeavesAWholePauseAfterTheAnswersLastByte)
{
    SimOptions options;
    options.byteTimeMs = 0.96;
    start("unit 10\nsession open\n21 02 -> 61 02 01 02 03 04 05 06 07 08 09 0A\n", options);
    ASSERT_NO_FATAL_FAILURE(connect());
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(exchange(0x10, {0x21, 0x02}).frame.size(), 16u);
    const auto requests = sim_->requests();
    ASSERT_EQ(requests.size(), 6u);
    // Each request is echoed from the moment it came, and the answer follows P2 after the echo.
    const auto byteTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(options.byteTimeMs));
    const int lineBytes = 6 + 16; // the request's echo and the answer
    for (size_t i = 0; i + 1 < requests.size(); ++i) {
        const auto answerEnd =
            requests[i].time + lineBytes * byteTime + std::chrono::milliseconds(options.p2Ms);
        EXPECT_GE(requests[i + 1].time - answerEnd, std::chrono::milliseconds(Live().P3Interval)) << i;
    }
}

struct PendingCase
{
    int pending;
    uint8_t firstPayloadByte; // what is stored at byte 3
};

class KLinePendingTest : public KLineTest, public ::testing::WithParamInterface<PendingCase>
{
};

// The pending frames and the answer come back to back: how many the exchange drops does not hang on how soon
// a busy machine lets the simulator send the next one (the exchange waits 210 ms for it).
TEST_P(KLinePendingTest, PendingAnswersAreDroppedUpToThree)
{
    SimOptions options;
    options.pendingDelayMs = 0;
    start(EngineScenario, options);
    ASSERT_NO_FATAL_FAILURE(connect());
    arm("pending=" + std::to_string(GetParam().pending) + " when 21 01");
    const auto r = exchange(0x10, {0x21, 0x01});
    ASSERT_GE(r.frame.size(), 4u);
    EXPECT_EQ(r.frame[3], GetParam().firstPayloadByte);
    EXPECT_EQ(r.end, EventHub::AnswerReadyEvent);
    if (GetParam().firstPayloadByte == 0x61) {
        EXPECT_EQ(r.frame, (Bytes{0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xFC}));
    }
}

INSTANTIATE_TEST_SUITE_P(Pending, KLinePendingTest,
                         ::testing::Values(PendingCase{1, 0x61}, PendingCase{3, 0x61}, PendingCase{4, 0x7F}));

TEST_F(KLineTest, SilentUnitInASessionGivesAnEmptyFrameAndNoData)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    arm("noanswer");
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.end, EventHub::AnswerReadyEvent);
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_TRUE(r.frame.empty());
    EXPECT_TRUE(std::all_of(link_.RxFrame.begin(), link_.RxFrame.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(link_.EchoOk, 1);
    EXPECT_EQ(link_.AnswerReceived, 0);
    EXPECT_EQ(link_.AnswerValid, 1);
    EXPECT_EQ(link_.NoDataCount, 1);
    EXPECT_TRUE(contains(logLines(), Answer + "NO DATA"));
    EXPECT_TRUE(boxes().empty()); // connected: no box

    // The next good answer resets the count.
    exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(link_.NoDataCount, 0);
}

TEST_F(KLineTest, WrongEchoStoresNothingAndShowsTheBoxWhenNotConnected)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto good = exchange(0x10, {0x21, 0x01});
    link_.Connected = 0;
    arm("wrongecho");
    const auto r = exchange(0x10, {0x3E, 0x00});
    EXPECT_EQ(r.end, EventHub::AnswerProcessedEvent); // nothing to decode
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_EQ(r.frame, good.frame); // the previous answer stays; the echo is not stored
    EXPECT_EQ(link_.EchoOk, 0);
    EXPECT_EQ(link_.EchoMatch, 0);
    EXPECT_EQ(link_.AnswerValid, 0);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].caption, LinkTexts::kCaption022);
    EXPECT_EQ(b[0].text, LinkTexts::kText022);
    EXPECT_FALSE(contains(logLines(), Request + "82 10 f1 3e 00 "));
}

struct BadAnswerCase
{
    const char* name;
    const char* fault;
    std::string answerLine;
    int noData;
    bool kept = true; // false: logged only, a frame cut short is no answer
};

class KLineBadAnswerTest : public KLineTest, public ::testing::WithParamInterface<BadAnswerCase>
{
};

TEST_P(KLineBadAnswerTest, IsStoredAsItCameWithoutHanging)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    arm(GetParam().fault);
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_TRUE(contains(logLines(), GetParam().answerLine)) << logText();
    EXPECT_EQ(link_.NoDataCount, GetParam().noData);
    EXPECT_EQ(r.frame.empty(), !GetParam().kept);
    EXPECT_EQ(link_.AnswerReceived, GetParam().kept ? 1 : 0);
    EXPECT_LE(static_cast<int>(r.frame.size()), TCOMPortFunc::FrameSize);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KLineBadAnswerTest,
    ::testing::Values(BadAnswerCase{"Truncated", "truncate=5", Answer + "84 f1 10 61 01 ", 1, false},
                      BadAnswerCase{"BadChecksum", "badchecksum", Answer + "84 f1 10 61 01 0a 0b ", 0},
                      BadAnswerCase{"Garbage", "garbage", Answer + "NO DATA", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KLineTest, VanishedPortEndsEveryExchangeAndReportsRepeatedFailures)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    exchange(0x10, {0x21, 0x01});
    ASSERT_NO_FATAL_FAILURE(unplug());
    const int64_t began = Clock::nowMs();
    for (int i = 0; i < 10; ++i) {
        const auto r = exchange(0x10, {0x21, 0x01});
        ASSERT_EQ(r.done, EventHub::Wait::Signalled) << "exchange " << i;
        EXPECT_TRUE(r.frame.empty());
    }
    EXPECT_LT(Clock::nowMs() - began, testtime::scaled(5000));
    EXPECT_EQ(link_.AnswerValid, 0);
    EXPECT_EQ(link_.EchoOk, 0);
    const auto b = boxes();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0].caption, LinkTexts::kCaption011); // the device is gone
    EXPECT_EQ(b.size(), 1u);                         // and the user is told once
    EXPECT_TRUE(link_.DeviceLost());
    EXPECT_EQ(link_.PortWriteOk, 0); // more than eight failed writes in a row
    EXPECT_EQ(link_.ClosePort(), LinkTexts::kPortClosed);
}

TEST_F(KLineTest, PortClosingUnderTheAnswerIsNoHang)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    arm("close");
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_EQ(link_.AnswerReceived, 0);
}

TEST_F(KLineTest, ClosingDuringAnExchangeJoinsWithinASecond)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    arm("noecho");
    ASSERT_TRUE(send(0x10, {0x21, 0x01}));
    ASSERT_TRUE(sim_->waitForRequests(1, testtime::kLongMs)); // the thread now waits for the echo
    const int64_t began = Clock::nowMs();
    EXPECT_EQ(link_.ClosePort(), LinkTexts::kPortClosed);
    EXPECT_LT(Clock::nowMs() - began, testtime::scaled(1000));
    EXPECT_FALSE(link_.PortOpen());
    EXPECT_FALSE(Hub().Events.isSet(EventHub::ExchangeDoneEvent));
    // A requester still waiting learns at once that the link is gone.
    EXPECT_EQ(link_.WaitExchangeDone(), EventHub::Wait::TimedOut);
}

TEST_F(KLineTest, NoEchoInASessionStoresNothingAndShowsTheBoxWhenNotConnected)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto good = exchange(0x10, {0x21, 0x01});
    link_.Connected = 0;
    arm("noecho");
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.end, EventHub::AnswerProcessedEvent);
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    EXPECT_EQ(r.frame, good.frame);
    EXPECT_EQ(link_.EchoOk, 0);
    EXPECT_EQ(link_.AnswerValid, 0);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].caption, LinkTexts::kCaption021);
    EXPECT_EQ(b[0].text, LinkTexts::kText021);
}

TEST_F(KLineTest, FastInitGivesUpWhenTheUnitNeverEchoes)
{
    start();
    arm("noecho always when 81");
    EXPECT_FALSE(link_.KLineFastInit(0x10));
    EXPECT_EQ(link_.Connected, 0);
    EXPECT_EQ(link_.SessionActive, 1);
    int starts = 0;
    for (const auto& r : sim_->requests())
        starts += r.payload == Bytes{0x81};
    EXPECT_EQ(starts, 1);
}

TEST_F(KLineTest, NoBoxWhileThePortSearchRuns)
{
    start();
    link_.PortScanRunning = 1;
    arm("noecho always");
    EXPECT_FALSE(link_.KLineFastInit(0x10));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(KLineTest, FastInitSweepsTheWakeUpOffsets)
{
    start();
    arm("negative=22 always when 81");
    Live().InitCycle = 1;
    Live().ConnectAttempts = 3;
    EXPECT_FALSE(link_.KLineFastInit(0x10));
    int starts = 0;
    for (const auto& r : sim_->requests())
        starts += r.payload == Bytes{0x81};
    EXPECT_EQ(starts, 12);
    std::vector<std::string> intervals;
    for (const std::string& l : linesStartingWith(logLines(), "WakeUp: "))
        intervals.push_back(l.substr(l.rfind(' ') + 1));
    const std::vector<std::string> sweep{"50", "51", "50", "49"};
    ASSERT_EQ(intervals.size(), 12u);
    for (size_t i = 0; i < intervals.size(); ++i)
        EXPECT_EQ(intervals[i], sweep[i % 4]) << "request " << i;
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogConnectFailed)));
    EXPECT_EQ(link_.WakeupOffsetMs, -1);
    EXPECT_EQ(link_.SessionActive, 1);
}

TEST_F(KLineTest, BreakWakeUpHoldsTiniLowAndHigh)
{
    start();
    Live().InitMethod1 = false;
    Live().TiniL = 24;
    // A break leaves no byte on a pseudo-terminal, so the echo comes short and the connection fails;
    // the pulse itself is what is measured here.
    EXPECT_FALSE(link_.KLineFastInit(0x10));
    // Low for TiniL, then high for TiniL: never shorter. How much longer depends on the machine's load,
    // so no upper bound here.
    EXPECT_GE(link_.WakeupTimeMs, 48.0f);
    const auto wake = linesStartingWith(logLines(), "WakeUp: ");
    ASSERT_EQ(wake.size(), 1u);
    EXPECT_TRUE(wake[0].ends_with(std::string(LinkTexts::kLogWakeUpInterval) + "24")) << wake[0];
}

TEST_F(KLineTest, TestMethodReadsByTheLengthByte)
{
    start();
    Live().KLineTestMethod = true;
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.frame, (Bytes{0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xFC}));
    EXPECT_TRUE(contains(logLines(), Answer + "84 f1 10 61 01 0a 0b "));
    arm("pending=2 when 21 01");
    const auto p = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(p.frame, (Bytes{0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xFC}));
    arm("noanswer");
    const auto silent = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(silent.end, EventHub::AnswerProcessedEvent); // every failed read leaves nothing to decode
    EXPECT_EQ(link_.AnswerValid, 0);
    EXPECT_EQ(link_.AnswerReceived, 0);
}

TEST_F(KLineTest, TimingLineFollowsEachExchangeWhenAskedFor)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    Live().LogTiming = true;
    exchange(0x10, {0x21, 0x01});
    const auto times = linesStartingWith(logLines(), std::string(LinkTexts::kLogTime));
    ASSERT_EQ(times.size(), 1u);
    // Six times with three decimals and the idle count.
    int commas = 0;
    for (char c : times[0])
        commas += c == ',';
    EXPECT_EQ(commas, 6 + 6) << times[0];
}

} // namespace

namespace {

TEST_F(KLineTest, AbandonedExchangeDoesNotEndTheNextWaitEarly)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    arm("noanswer when 3E 00");
    ASSERT_TRUE(send(0x10, {0x3E, 0x00}));
    std::stop_source stop;
    stop.request_stop();
    // The requester is stopped and leaves; its exchange runs on and raises its events unseen.
    EXPECT_EQ(link_.WaitAnswer(EventHub::AnswerReadyEvent, stop.get_token()), EventHub::Wait::Stopped);
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.end, EventHub::AnswerReadyEvent);
    EXPECT_EQ(r.frame, (Bytes{0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xFC}));
    EXPECT_FALSE(Hub().Events.isSet(EventHub::ExchangeDoneEvent));
    EXPECT_FALSE(Hub().Events.isSet(EventHub::AnswerReadyEvent));
}

TEST_F(KLineTest, StopEndsFastInitAtOnceAndTheNextOneConnects)
{
    start();
    std::stop_source stop;
    stop.request_stop();
    bool connected = true;
    EXPECT_LT(blockedTime([&] { connected = link_.KLineFastInit(0x10, stop.get_token()); }),
              std::chrono::milliseconds(testtime::scaled(500)));
    EXPECT_FALSE(connected);
    EXPECT_EQ(link_.SessionActive, 1);
    EXPECT_EQ(link_.Connected, 0);
    EXPECT_TRUE(link_.KLineFastInit(0x10));
}

TEST_F(KLineTest, GuardWaitsWhileALinkBoxIsOpen)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    link_.Connected = 0;
    link_.GuardMs = 300;
    std::mutex m;
    std::condition_variable_any closed;
    bool userClosed = false;
    link_.SetBoxFunction([&](std::string_view, std::string_view, std::stop_token stop) {
        std::unique_lock lock(m);
        closed.wait(lock, stop, [&] { return userClosed; });
    });
    arm("wrongecho");
    ASSERT_TRUE(send(0x10, {0x21, 0x01}));
    // The user takes longer than the guard to close the box.
    std::jthread user([&](std::stop_token) {
        while (link_.BoxesOpen == 0)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        std::lock_guard lock(m);
        userClosed = true;
        closed.notify_all();
    });
    Hub().Events.set(EventHub::AnswerProcessedEvent);
    EXPECT_EQ(link_.WaitExchangeDone(), EventHub::Wait::Signalled);
    EXPECT_EQ(link_.BoxesOpen, 0);
}

} // namespace

namespace {

TEST_F(KLineTest, NextRequestReleasesThePipelinedAnswerThreadFirst)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    exchange(0x10, {0x21, 0x01});
    ASSERT_EQ(link_.AnswerValid, 1);
    Hub().Events.reset(EventHub::ExchangeOverEvent);
    // The previous answer may be decoded while this request is on the line: its thread is released before
    // this answer is in. Whether it was in is looked at as the exchange raises the release, by the thread
    // that raises it, not whenever this thread happens to wake.
    const EventHub::Bits release = EventHub::bit(EventHub::ExchangeOverEvent);
    const EventHub::Bits answer = EventHub::bit(EventHub::AnswerReadyEvent);
    std::atomic<bool> watching{false};
    std::optional<bool> answerInAtRelease; // under the hub's lock, as every look of a waiter is
    const EventHub::Pick releaseSeen = [&](EventHub::Bits set) -> EventHub::Bits {
        watching = true;
        if (!(set & release))
            return 0;
        if (!answerInAtRelease)
            answerInAtRelease = (set & answer) != 0;
        return release;
    };
    EventHub::Wait released = EventHub::Wait::TimedOut;
    std::jthread watcher([&] {
        EventHub::Bits taken = 0;
        released = Hub().Events.waitPick(release | answer, releaseSeen, taken, {}, 2000);
    });
    while (!watching)
        std::this_thread::yield();
    ASSERT_TRUE(send(0x10, {0x21, 0x02}));
    watcher.join();
    EXPECT_EQ(released, EventHub::Wait::Signalled);
    EXPECT_EQ(answerInAtRelease, std::optional<bool>(false));
    EXPECT_EQ(link_.WaitAnswer(EventHub::AnswerReadyEvent), EventHub::Wait::Signalled);
    // The P3 pause comes first: the exchange is said done no sooner than the pause after the answer's last
    // byte, less the moment the requester is told ahead of its end.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return Hub().Events.isSet(EventHub::ExchangeDoneEvent); }, testtime::kLongMs));
    const auto doneSeen = std::chrono::steady_clock::now();
    const auto requests = sim_->requests();
    ASSERT_FALSE(requests.empty());
    const auto answerEnd = requests.back().time + std::chrono::milliseconds(SimOptions{}.p2Ms);
    constexpr auto kToldAhead = std::chrono::milliseconds(2);
    EXPECT_GE(doneSeen - answerEnd, std::chrono::milliseconds(Live().P3Interval) - kToldAhead);
    EXPECT_EQ(link_.EndSetupExchange(), EventHub::Wait::Signalled);
    EXPECT_FALSE(Hub().Events.isSet(EventHub::ExchangeOverEvent));
}

} // namespace

namespace {

// The real box: shown on the GUI thread, modal, and the exchange waits until the user closes it.
TEST_F(KLineTest, LinkBoxIsShownOnTheGuiThreadAndHoldsTheExchange)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    link_.Connected = 0;
    link_.SetBoxFunction(nullptr);
    arm("wrongecho");
    ASSERT_TRUE(send(0x10, {0x21, 0x01}));

    QString caption, text;
    bool doneWhileOpen = true;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        caption = box->windowTitle();
        text = box->text();
        doneWhileOpen = Hub().Events.isSet(EventHub::ExchangeDoneEvent);
        box->accept();
    });
    user.start(20);
    const int64_t began = Clock::nowMs();
    while (!Hub().Events.isSet(EventHub::ExchangeDoneEvent) && Clock::nowMs() - began < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    user.stop();
    EXPECT_EQ(caption.toStdString(), LinkTexts::kCaption022);
    EXPECT_EQ(text.toStdString(), LinkTexts::kText022);
    EXPECT_FALSE(doneWhileOpen);
    EXPECT_TRUE(Hub().Events.isSet(EventHub::ExchangeDoneEvent));
    EXPECT_EQ(link_.BoxesOpen, 0);
}

} // namespace
