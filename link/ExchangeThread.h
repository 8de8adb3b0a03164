#pragma once

#include "link/ExchangeAnswer.h"
#include "link/TCOMPortFunc.h"
#include "platform/Clock.h"
#include "platform/EventHub.h"
#include "platform/WorkerThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

// What the K-Line and the ELM327 exchange threads share: taking a request, writing it with the
// write-error counts and boxes, stop-aware reads, the end of an exchange and the timing marks.
class ExchangeThread : public WorkerThread
{
  public:
    ~ExchangeThread() override;
    bool isCurrentThread() const;

  protected:
    static constexpr int Stopped = -2; // a read ended because the thread is to end
    static constexpr int ReadSliceMs = 50;

    explicit ExchangeThread(TCOMPortFunc& link);
    virtual void run() = 0;

    // Waits for the next submitted request, and takes where its frame goes back; false when the thread is to
    // end.
    bool waitRequest();
    // Writes TxLength bytes of TxFrame within 1000 ms and keeps the flags and write-error counts.
    bool writeRequest();
    // After a failed write: "ОШИБКА (011)" after more than 8 failed writes in a row, "ОШИБКА (012)" after
    // more than 4 timed-out ones; each clears PortWriteOk.
    void reportFailedWrite();
    // Shows the box unless a connection or the port search runs.
    void reportUnlessConnecting(std::string_view caption, std::string_view text);
    // Up to n bytes, waiting at most timeoutMs for the first: count, 0 (none), -1 (error) or Stopped.
    // With a byte time set, the bytes that follow the first on a busy line come in the same call.
    int readWithin(uint8_t* buf, int n, int timeoutMs);
    // Up to n bytes, waiting at most timeoutMs for the first, and only those that came with it.
    int readFirst(uint8_t* buf, int n, int timeoutMs);
    // Up to n bytes of a piece on its way. While the line delivers at full rate, sleeps until they are
    // due and takes what came; once it paused, waits for more until it has been silent for silenceMs
    // since bytes last came. Count, 0 (silent), -1 (error) or Stopped.
    int readDue(uint8_t* buf, int n, int silenceMs);
    // Up to n bytes that are due at `due`: sleeps until then (at most timeoutMs) and takes what came;
    // when none did, waits for the first as readWithin does, until timeoutMs from the call.
    int readAt(uint8_t* buf, int n, Clock::TimePoint due, int timeoutMs);
    // Time of one byte on the line; 0 returns from readWithin as soon as anything came.
    void setByteTimeUs(int us) { byteTimeUs_ = us; }
    // The line time of n bytes.
    std::chrono::microseconds byteTimes(int n) const
    {
        return std::chrono::microseconds(int64_t{n} * byteTimeUs_);
    }
    // When the first bytes of the last read that got any were taken.
    int64_t firstBytesMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(firstBytesAt_.time_since_epoch())
            .count();
    }
    Clock::TimePoint firstBytesAt() const { return firstBytesAt_; }
    // When the last read that got any bytes took them.
    Clock::TimePoint lastBytesAt() const { return lastBytes_; }
    // Exactly n bytes unless timeoutMs passes: count read, -1 (error) or Stopped.
    int readExactly(uint8_t* buf, int n, int timeoutMs);
    // An answer of up to room bytes. Unless `have` bytes are there already, the first ones within
    // firstWaitMs (idleCount_ counts the gaps of gapMs waited for them); then more until complete(buf, got)
    // or a gap of gapMs passes silent. Count, 0 (nothing came), -1 (error) or Stopped.
    int readAnswer(uint8_t* buf, int have, int room, int firstWaitMs, int gapMs,
                   bool (*complete)(const uint8_t* buf, int got));
    // Bytes still on their way from an earlier exchange (what a unit sent after the answer that was taken)
    // would be read as the next request's echo: waits until the line has been silent for silenceMs, but
    // no longer than limitMs, dropping what comes, then purges. False when the thread is to end.
    bool settleLine(int silenceMs, int limitMs);
    // At the start of an exchange: when the last one stored an answer, ExchangeOverEvent hands it to the
    // answer thread, which in pipelined decoding takes it now.
    void handOverLastAnswer();
    // Hub().RxLock, held to store over the answer frame: the answer handed over in this exchange is looked
    // at first (AnswerHandOver).
    std::unique_lock<std::mutex> lockAnswerFrame();
    // A failed write or wake-up leaves no answer behind.
    void clearAnswer();
    // Under Hub().RxLock, once RxFrame holds what was stored: a copy goes back to the request's requester.
    void handBack();
    void raise(EventHub::Id id);
    // The exchange is over: the next request may be built, ExchangeDoneEvent is raised. A device that
    // vanished on the way is reported first, once per fault episode; the requester waits for the box.
    void finishExchange();
    // An echo or a reply came back: the link works, a new fault is a new episode.
    void linkWorked();

    void markStart();
    void mark(int index);
    std::array<double, 6> marks() const;

    TCOMPortFunc& link_;
    std::array<uint8_t, TCOMPortFunc::FrameSize> buffer_{};
    int idleCount_ = 0;

  private:
    void execute() final;
    int waitFirst(uint8_t* buf, int n, Clock::TimePoint deadline);
    int readFollowing(uint8_t* buf, int n);
    void bytesCame();

    std::atomic<std::thread::id> threadId_{};
    int failedWrites_ = 0;
    int timedOutWrites_ = 0;
    int64_t startUs_ = 0;
    int byteTimeUs_ = 0;
    Clock::TimePoint firstBytesAt_{};
    Clock::TimePoint lastBytes_{}; // the last read that found bytes (the driver held no more then)
    bool flowing_ = false;         // that read got all it waited for: more are on their way
    bool handedOver_ = false;      // this exchange handed the last answer over
    std::array<double, 6> marks_{};
    std::array<bool, 6> marked_{};
    std::shared_ptr<ExchangeAnswer> answer_; // the request's hand-back, until its frame is stored
};
