#include "link/ExchangeThread.h"

#include "link/LinkTexts.h"
#include "link/MainHub.h"
#include "platform/Clock.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace {
constexpr int WriteTimeoutMs = 1000;
constexpr int FailedWritesBeforeBox = 8;
constexpr int TimedOutWritesBeforeBox = 4;
constexpr int BurstBytes = 64; // bytes awaited in one sleep while a frame comes in
} // namespace

ExchangeThread::ExchangeThread(TCOMPortFunc& link) : link_(link) {}

ExchangeThread::~ExchangeThread()
{
    stopAndJoin();
}

bool ExchangeThread::isCurrentThread() const
{
    return threadId_.load() == std::this_thread::get_id();
}

void ExchangeThread::execute()
{
    threadId_ = std::this_thread::get_id();
    // The answer is read and the next request sent while the window draws: a busy GUI thread, or a busy
    // machine, must not hold the line up.
    ThreadPriority::raiseCurrent();
    run();
}

bool ExchangeThread::waitRequest()
{
    for (;;) {
        if (Hub().Events.wait(EventHub::RequestReadyEvent, stopToken()) != EventHub::Wait::Signalled)
            return false;
        // Raised without a submitted request (a cancel path): there is nothing to send.
        if (link_.requestPending_) {
            answer_ = link_.takeRequestAnswer();
            return true;
        }
    }
}

bool ExchangeThread::writeRequest()
{
    link_.WriteOk = 0;
    link_.WriteDone = 0;
    const int length = std::clamp(link_.TxLength.load(), 0, TCOMPortFunc::FrameSize);
    const int written = link_.PortHandle.write(link_.TxFrame.data(), length, WriteTimeoutMs);
    if (written == length) {
        link_.WriteOk = 1;
        link_.WriteDone = 1;
        link_.PortWriteOk = 1;
        failedWrites_ = 0;
        timedOutWrites_ = 0;
        return true;
    }
    if (link_.PortHandle.lastError() == SerialPort::Error::Timeout)
        ++timedOutWrites_;
    else
        ++failedWrites_;
    return false;
}

void ExchangeThread::reportFailedWrite()
{
    if (failedWrites_ > FailedWritesBeforeBox) {
        link_.ShowLinkBox(LinkTexts::kCaption011, LinkTexts::kText011, stopToken());
        link_.PortWriteOk = 0;
    }
    if (timedOutWrites_ > TimedOutWritesBeforeBox) {
        link_.ShowLinkBox(LinkTexts::kCaption012, LinkTexts::kText012, stopToken());
        link_.PortWriteOk = 0;
    }
}

void ExchangeThread::reportUnlessConnecting(std::string_view caption, std::string_view text)
{
    // A device that is gone is reported as such when the exchange ends.
    if (link_.Connected == 0 && link_.PortScanRunning == 0 && !link_.PortHandle.vanished())
        link_.ShowLinkBox(caption, text, stopToken());
}

int ExchangeThread::readWithin(uint8_t* buf, int n, int timeoutMs)
{
    const int got = readFirst(buf, n, timeoutMs);
    if (got <= 0)
        return got;
    return got + readFollowing(buf + got, n - got);
}

int ExchangeThread::readFirst(uint8_t* buf, int n, int timeoutMs)
{
    return waitFirst(buf, n, Clock::now() + std::chrono::milliseconds(timeoutMs));
}

int ExchangeThread::readDue(uint8_t* buf, int n, int silenceMs)
{
    if (flowing_) {
        const int got = readFollowing(buf, n);
        if (got > 0)
            return got;
    }
    // Nothing came since the last look, and nothing was left in the driver then: the silence began then
    // at the latest.
    const int got = waitFirst(buf, n, lastBytes_ + std::chrono::milliseconds(silenceMs));
    if (got <= 0)
        return got;
    return got + readFollowing(buf + got, n - got);
}

int ExchangeThread::readAt(uint8_t* buf, int n, Clock::TimePoint due, int timeoutMs)
{
    const Clock::TimePoint deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!sleepUntil(std::min(due, deadline)))
        return Stopped;
    const int got = link_.PortHandle.read(buf, n, 0);
    if (got > 0) {
        firstBytesAt_ = Clock::now();
        bytesCame();
        return got;
    }
    if (got < 0)
        return got;
    const int first = waitFirst(buf, n, deadline);
    if (first <= 0)
        return first;
    return first + readFollowing(buf + first, n - first);
}

int ExchangeThread::waitFirst(uint8_t* buf, int n, Clock::TimePoint deadline)
{
    for (;;) {
        if (terminated())
            return Stopped;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Past the deadline one look is still taken: a thread held up by a busy machine would otherwise
        // take bytes that came in time, and wait in the driver, for a silence of the line.
        const int got =
            link_.PortHandle.read(buf, n, static_cast<int>(std::clamp<int64_t>(left, 0, ReadSliceMs)));
        if (got < 0)
            return got;
        if (got > 0) {
            firstBytesAt_ = Clock::now();
            bytesCame();
            return got;
        }
        if (left <= 0)
            return 0;
    }
}

// The bytes that follow on a busy line: rather than waking for every byte, sleep as long as the next few
// missing ones take on the line, then take what is there, until the count is reached or the line pauses;
// the caller's own time-outs then decide what a pause means. The first bytes have only just come, so the
// rest is slept for before the first look. Bytes that come late but still come (a busy machine, a USB
// adapter handing them on in bursts) are slept for again rather than awaited one wake-up per byte.
int ExchangeThread::readFollowing(uint8_t* buf, int n)
{
    int got = 0;
    int pace = BurstBytes; // bytes the line delivered in the last sleep: no more are awaited in the next
    const auto half = std::chrono::microseconds(byteTimeUs_ / 2);
    // The last bytes, due about when the thread wakes, are taken each as it comes for two byte times more.
    const auto tailMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(byteTimes(2)).count());
    while (byteTimeUs_ > 0 && got < n) {
        const int expected = std::min({n - got, BurstBytes, pace});
        // The end of the piece is not slept past: the thread wakes half a byte before the last one is due
        // and the driver hands it on as it comes, so that the next step of the exchange is not held up.
        const bool last = expected == n - got;
        if (!sleepUntil(Clock::now() + byteTimes(expected) + (last ? -half : half)))
            break;
        const int r = last ? link_.PortHandle.readAll(buf + got, n - got, tailMs)
                           : link_.PortHandle.read(buf + got, n - got, 0);
        if (r < 0)
            break; // the error shows again on the caller's next read
        if (r > 0)
            bytesCame();
        got += r;
        if (r == 0) {
            flowing_ = false;
            break;
        }
        pace = r;
    }
    return got;
}

bool ExchangeThread::settleLine(int silenceMs, int limitMs)
{
    const Clock::TimePoint limit = Clock::now() + std::chrono::milliseconds(limitMs);
    std::array<uint8_t, 64> scrap{};
    const int room = static_cast<int>(scrap.size());
    while (Clock::now() < limit) {
        // Bytes the driver holds came at some moment not known: the silence starts now at the earliest.
        const int held = link_.PortHandle.read(scrap.data(), room, 0);
        if (held < 0)
            break;
        if (held > 0) {
            bytesCame();
            continue;
        }
        const Clock::TimePoint quiet = std::min(lastBytes_ + std::chrono::milliseconds(silenceMs), limit);
        if (Clock::now() >= quiet)
            break;
        // The line is quiet as a rule: the pause is slept to its end, then looked at again.
        if (!sleepUntil(quiet))
            return false;
    }
    link_.PortHandle.purge();
    flowing_ = false;
    return true;
}

void ExchangeThread::bytesCame()
{
    lastBytes_ = Clock::now();
    flowing_ = true;
}

int ExchangeThread::readExactly(uint8_t* buf, int n, int timeoutMs)
{
    const int64_t deadline = Clock::nowMs() + timeoutMs;
    int got = 0;
    while (got < n) {
        // Past the deadline one look is still taken, as in waitFirst: a thread held up by a busy machine
        // would otherwise leave the rest of an echo that came in time in the driver.
        const int64_t left = std::max<int64_t>(deadline - Clock::nowMs(), 0);
        const int r = readWithin(buf + got, n - got, static_cast<int>(left));
        if (r < 0)
            return r;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

int ExchangeThread::readAnswer(uint8_t* buf, int have, int room, int firstWaitMs, int gapMs,
                               bool (*complete)(const uint8_t* buf, int got))
{
    int got = have;
    if (got == 0) {
        const int64_t waitStart = Clock::nowMs();
        const int r = readWithin(buf, room, firstWaitMs);
        idleCount_ = static_cast<int>((Clock::nowMs() - waitStart) / gapMs);
        if (r <= 0)
            return r;
        got = r;
    }
    while (got < room && !complete(buf, got)) {
        const int r = readWithin(buf + got, room - got, gapMs);
        if (r == Stopped)
            return r;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

void ExchangeThread::handOverLastAnswer()
{
    handedOver_ = link_.AnswerValid == 1;
    if (!handedOver_)
        return;
    {
        std::lock_guard lock(Hub().RxLock);
        Hub().HandOver.handedOver();
    }
    raise(EventHub::ExchangeOverEvent);
}

std::unique_lock<std::mutex> ExchangeThread::lockAnswerFrame()
{
    std::unique_lock lock(Hub().RxLock);
    if (std::exchange(handedOver_, false))
        Hub().HandOver.awaitLooked(lock, stopToken());
    return lock;
}

void ExchangeThread::clearAnswer()
{
    link_.EchoOk = 0;
    link_.AnswerReceived = 0;
    const auto lock = lockAnswerFrame();
    link_.RxFrame.fill(0);
    link_.RxCount = 0;
}

void ExchangeThread::handBack()
{
    if (!answer_)
        return;
    const auto count = static_cast<size_t>(std::clamp(link_.RxCount, 0, TCOMPortFunc::FrameSize));
    answer_->Frame.assign(link_.RxFrame.begin(), link_.RxFrame.begin() + static_cast<std::ptrdiff_t>(count));
    answer_.reset();
}

void ExchangeThread::raise(EventHub::Id id)
{
    Hub().Events.set(id);
}

void ExchangeThread::finishExchange()
{
    if (link_.PortHandle.vanished()) {
        link_.deviceLost_ = true;
        link_.ShowLinkBox(LinkTexts::kCaption011, LinkTexts::kText011, stopToken());
    }
    link_.exchangeEnded();
}

void ExchangeThread::linkWorked()
{
    link_.linkWorked();
}

void ExchangeThread::markStart()
{
    startUs_ = Clock::nowUs();
    marked_.fill(false);
    marks_[0] = 0;
    marked_[0] = true;
}

void ExchangeThread::mark(int index)
{
    marks_[static_cast<size_t>(index)] = static_cast<double>(Clock::nowUs() - startUs_) / 1000.0;
    marked_[static_cast<size_t>(index)] = true;
}

std::array<double, 6> ExchangeThread::marks() const
{
    // Times this exchange did not measure repeat the last measured one.
    std::array<double, 6> times = marks_;
    for (size_t i = 1; i < times.size(); ++i)
        if (!marked_[i])
            times[i] = times[i - 1];
    return times;
}
