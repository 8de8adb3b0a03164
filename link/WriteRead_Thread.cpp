#include "link/WriteRead_Thread.h"

#include "link/AnswerFrame.h"
#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace {

constexpr int WakeByteBaud = 200;
constexpr uint8_t WakeByte = 0xF0; // start bit and four zero bits low 25 ms, the rest high 25 ms
constexpr int WakeByteDelayMs = 50;
// The line stays idle this long before every wake-up, so that a unit takes the pattern as a new fast init.
constexpr int IdleBeforeWakeUpMs = 300;
constexpr int FirstByteWaitMs = 1000;
constexpr int TestMethodWaitMs = 2100;
constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr auto EchoSlack = std::chrono::milliseconds(2);
constexpr auto HandOver = std::chrono::milliseconds(2); // a requester's wake-up and its next request

} // namespace

WriteRead_Thread::WriteRead_Thread(TCOMPortFunc& link) : ExchangeThread(link) {}

WriteRead_Thread::~WriteRead_Thread()
{
    stopAndJoin();
}

void WriteRead_Thread::run()
{
    while (waitRequest()) {
        exchange();
        if (terminated())
            return;
    }
}

void WriteRead_Thread::exchange()
{
    markStart();
    setByteTimeUs(BitsPerByte * 1'000'000 / std::max(Live().kLineBaud(), 1));
    const bool startComm = link_.TxFrame[3] == KwpService::StartCommunication;
    const int silenceMs =
        startComm ? std::max(Live().P3Interval.load(), IdleBeforeWakeUpMs) : Live().P3Interval.load();
    if (!settleLine(silenceMs, FirstByteWaitMs))
        return;
    if (startComm && !wakeUp()) {
        failExchange();
        return;
    }
    const Clock::TimePoint writeStart = Clock::now();
    if (!writeRequest()) {
        reportFailedWrite();
        failExchange();
        return;
    }
    // The adapter echoes each byte as it goes out, so the echo is complete once the frame has left (when
    // the write returns on a port that waits for the line). It is looked at a little later: a USB adapter
    // hands bytes on late, and the answer cannot follow sooner anyway.
    echoDue_ = std::max(writeStart + byteTimes(link_.TxLength), Clock::now()) + EchoSlack;
    mark(1);
    // The wake-up byte or the break leaves one byte ahead of the echo.
    const int echoCount = link_.TxLength + (startComm ? 1 : 0);
    if (Live().KLineTestMethod)
        testMethod(echoCount);
    else
        normalMethod(echoCount, startComm);
}

bool WriteRead_Thread::wakeUp()
{
    return Live().InitMethod1 ? wakeUpByByte() : wakeUpByBreak();
}

bool WriteRead_Thread::wakeUpByByte()
{
    SerialPort& port = link_.PortHandle;
    if (!port.setBaud(WakeByteBaud))
        return false;
    const int delayMs = std::max(WakeByteDelayMs + link_.WakeupOffsetMs, 0);
    link_.WakeupDelay = -int64_t{delayMs} * 10000;
    // The delay runs from the start of the wake byte, so the frame follows the 50 ms pattern at once
    // even where the write returns only after the byte has left the line.
    const auto start = Clock::now();
    const int64_t startMs = Clock::nowMs();
    const bool written = port.write(&WakeByte, 1, 1000) == 1;
    if (written)
        Clock::waitUntilPrecisely(start + std::chrono::milliseconds(delayMs));
    link_.WakeupElapsedMs = static_cast<int32_t>(Clock::nowMs() - startMs);
    link_.WakeupTimeMs =
        static_cast<float>(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const bool restored = port.setBaud(Live().kLineBaud());
    return written && restored;
}

bool WriteRead_Thread::wakeUpByBreak()
{
    SerialPort& port = link_.PortHandle;
    const auto phase = std::chrono::milliseconds(std::max(link_.WakeupLowMs + link_.WakeupOffsetMs, 0));
    const auto start = Clock::now();
    const int64_t startMs = Clock::nowMs();
    if (!port.setBreak(true))
        return false;
    Clock::waitUntilPrecisely(start + phase);
    const bool released = port.setBreak(false);
    Clock::waitUntilPrecisely(start + 2 * phase);
    link_.WakeupElapsedMs = static_cast<int32_t>(Clock::nowMs() - startMs);
    link_.WakeupTimeMs =
        static_cast<float>(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return released;
}

void WriteRead_Thread::normalMethod(int echoCount, bool startComm)
{
    if (readEcho(echoCount, 1000) != Echo::Whole)
        return;
    mark(2);
    if (!echoMatches(startComm)) {
        reportUnlessConnecting(LinkTexts::kCaption022, LinkTexts::kText022);
        noEcho(false);
        return;
    }
    link_.EchoOk = 1;
    linkWorked();
    buffer_.fill(0);

    int got = collectFrame(0, FirstByteWaitMs);
    if (got == Stopped)
        return;
    mark(3);
    const bool none = got <= 0;
    bool cut = false;
    if (!none) {
        link_.AnswerReceived = 1;
        dropPendingFrames(got);
        if (terminated())
            return;
        cut = AnswerFrame::cut(buffer_.data(), got);
    }
    // A frame cut short is no answer: it is logged as it came, and nothing of it is stored.
    if (none || cut) {
        link_.AnswerValid = 0;
        raise(EventHub::ExchangeOverEvent);
        link_.AnswerReceived = 0;
        if (got < 0 || cut)
            LinkLog::text(LinkTexts::kLogNoAnswer);
    }
    if (none) {
        buffer_.fill(0);
        got = 0;
    }
    store(got, link_.SessionActive == 1, !cut);
    endExchange();
}

// Reads of the answer collection. The wait for an answer's first byte gives the idle count of the
// timing line.
// The first bytes are taken as they come: the format byte tells how long the frame is, and the rest is
// slept for in one go.
int WriteRead_Thread::readAnswerBytes(uint8_t* buf, int room, int waitMs)
{
    if (waitMs == KLineAnswer::SilenceMs)
        return readDue(buf, room, waitMs);
    const int64_t waitStart = Clock::nowMs();
    const int r = readFirst(buf, room, waitMs);
    idleCount_ =
        static_cast<int>(((r > 0 ? firstBytesMs() : Clock::nowMs()) - waitStart) / KLineAnswer::SilenceMs);
    return r;
}

KLineAnswer::Source WriteRead_Thread::answerSource()
{
    return [this](uint8_t* buf, int room, int waitMs) { return readAnswerBytes(buf, room, waitMs); };
}

// Reads an answer: the first byte within firstWaitMs (unless `have` bytes are there already), then
// until the frame is complete by its header, or until the line falls silent when the bytes are no frame.
int WriteRead_Thread::collectFrame(int have, int firstWaitMs)
{
    return KLineAnswer::collect(answerSource(), buffer_.data(), TCOMPortFunc::FrameSize, have, firstWaitMs);
}

bool WriteRead_Thread::echoMatches(bool startComm) const
{
    const int length = link_.TxLength;
    const uint8_t* echo = buffer_.data() + (startComm ? 1 : 0);
    const bool equal = std::equal(echo, echo + length, link_.TxFrame.data());
    link_.EchoMatch = equal ? 1 : 0;
    return equal;
}

// A unit that needs more time first answers 7F sid 78; the real answer follows. At most three such
// frames are dropped; what follows the third is stored as it is.
void WriteRead_Thread::dropPendingFrames(int& got)
{
    const int left =
        KLineAnswer::dropPendingFrames(answerSource(), buffer_.data(), TCOMPortFunc::FrameSize, got);
    if (left == Stopped)
        return;
    got = left;
    link_.AnswerReceived = got > 0 ? 1 : 0;
}

void WriteRead_Thread::testMethod(int echoCount)
{
    if (readEcho(echoCount, TestMethodWaitMs) != Echo::Whole)
        return;
    link_.EchoOk = 1; // the echo is not compared in this method
    linkWorked();
    mark(2);

    const KLineAnswer::ExactSource read = [this](uint8_t* buf, int n, int waitMs) {
        return readExactly(buf, n, waitMs);
    };
    const int got =
        KLineAnswer::collectByLength(read, buffer_.data(), TCOMPortFunc::FrameSize, TestMethodWaitMs);
    if (got == Stopped)
        return;
    if (got < 0) {
        link_.AnswerReceived = 0;
        link_.AnswerValid = 0;
        raise(EventHub::ExchangeOverEvent);
        endExchange();
        return;
    }
    link_.AnswerReceived = 1;
    if (terminated())
        return;
    store(got, link_.SessionActive == 1 || link_.SurveyRunning != 0);
    endExchange();
}

// The echo did not come back whole or differs: nothing is stored as the unit's answer.
WriteRead_Thread::Echo WriteRead_Thread::readEcho(int echoCount, int restWaitMs)
{
    handOverLastAnswer();
    link_.AnswerReceived = 0;
    link_.EchoOk = 0;
    buffer_.fill(0);

    const int first = readAt(buffer_.data(), echoCount, echoDue_, FirstByteWaitMs);
    if (first == Stopped)
        return Echo::Stopped;
    if (first <= 0) {
        noEcho(true);
        return Echo::Silent;
    }
    const int rest =
        first < echoCount ? readExactly(buffer_.data() + first, echoCount - first, restWaitMs) : 0;
    if (rest == Stopped)
        return Echo::Stopped;
    if (first + rest < echoCount) {
        noEcho(false);
        return Echo::Short;
    }
    return Echo::Whole;
}

void WriteRead_Thread::noEcho(bool boxIfSilent)
{
    link_.AnswerValid = 0;
    raise(EventHub::ExchangeOverEvent);
    link_.AnswerReceived = 0;
    link_.EchoOk = 0;
    if (boxIfSilent)
        reportUnlessConnecting(LinkTexts::kCaption021, LinkTexts::kText021);
    endExchange();
}

void WriteRead_Thread::failExchange()
{
    handOverLastAnswer();
    clearAnswer();
    link_.AnswerValid = 0;
    raise(EventHub::ExchangeOverEvent);
    raise(EventHub::AnswerReadyEvent);
    if (!sleepMs(Live().P3Interval))
        return;
    mark(5);
    finishExchange();
}

void WriteRead_Thread::store(int got, bool announce, bool whole)
{
    const auto lock = lockAnswerFrame();
    link_.LastTxFrame = link_.TxFrame;
    if (whole)
        link_.RxFrame = buffer_;
    else
        link_.RxFrame.fill(0);
    link_.RxCount = whole ? got : 0;
    Hub().HandOver.stored();
    handBack();
    mark(4);
    if (!announce)
        return;
    const int requestLength = std::clamp(link_.LastTxFrame[0] - 0x80, 0, TCOMPortFunc::BodySize) + 3;
    // The request and its answer in one write: no other line comes between them, and it is one call less.
    Hub().LogFile.writeLine(LinkLog::requestLine(link_.LastTxFrame.data(), requestLength) + "\n" +
                            LinkLog::answerLine(buffer_.data(), got));
    if (whole && AnswerFrame::read(link_.RxFrame.data(), got))
        link_.NoDataCount = 0;
    else
        ++link_.NoDataCount;
    link_.AnswerValid = 1;
}

// The pause before the next request runs from the answer's last byte (from now when none came). The
// requester is told a little before it ends, so that its next request is ready when the line may take it:
// the request itself still waits for the whole pause on the line (settleLine). The thread sleeps out the
// pause's last moment here, so that the request handed over meanwhile finds it awake and goes out without
// a wait and a look at the line of its own.
void WriteRead_Thread::endExchange()
{
    const Clock::TimePoint quietFrom = link_.AnswerReceived == 1 ? lastBytesAt() : Clock::now();
    const Clock::TimePoint quietTo = quietFrom + std::chrono::milliseconds(Live().P3Interval);
    const bool nothingToDecode = link_.SessionActive == 1 && link_.AnswerValid != 1;
    raise(nothingToDecode ? EventHub::AnswerProcessedEvent : EventHub::AnswerReadyEvent);
    if (!sleepUntil(quietTo - HandOver))
        return;
    mark(5);
    if (Live().LogTiming)
        Hub().LogFile.writeLine(LinkLog::timingLine(marks(), idleCount_ * 5) + "\n");
    finishExchange();
    sleepUntil(quietTo);
}
