#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

// Pipelined, the answer thread takes the last answer while the next exchange is on the line. The
// exchange thread must not store the next answer over one the answer thread is still to take: once it
// has handed the last answer over, it waits until that answer has been looked at, unless no answer
// thread runs or the one that runs waits for the answer of the current exchange itself (one by one).
// Every call but OnDuty's is made with Hub().RxLock held.
class AnswerHandOver
{
  public:
    enum class Taker {
        None,        // no answer thread runs
        AwaitsNext,  // the answer thread waits for the answer of the exchange on the line
        TakesStored, // it is about to take the answer stored last, or decodes one
    };

    static constexpr int WaitLimitMs = 1000; // an answer thread this late is passed over

    // An answer thread is on duty while one lives: it takes the answer stored last until it says otherwise.
    class OnDuty
    {
      public:
        OnDuty(AnswerHandOver& handOver, std::mutex& rxLock);
        ~OnDuty();
        OnDuty(const OnDuty&) = delete;
        OnDuty& operator=(const OnDuty&) = delete;

      private:
        AnswerHandOver& handOver_;
        std::mutex& rxLock_;
    };

    void setTaker(Taker taker);
    Taker taker() const { return taker_; }
    // A frame was stored for the answer threads; looked: one has seen it (taken or passed over).
    void stored();
    void looked();
    // The exchange thread handed the frame stored last over. A pass woken for it takes that frame only:
    // one stored since is the answer of the exchange on the line, to be handed over at the next.
    void handedOver() { handed_ = stored_; }
    bool storedSinceHandOver() const { return stored_ != handed_; }
    // The exchange thread, before it stores over the frame it handed over: waits while the answer
    // thread is still to look at it. False when it gave up waiting (stopped or past the limit).
    bool awaitLooked(std::unique_lock<std::mutex>& rxLock, std::stop_token stop);

  private:
    bool mayStore() const { return !pending_ || taker_ != Taker::TakesStored; }

    std::condition_variable_any changed_;
    Taker taker_ = Taker::None;
    bool pending_ = false;
    unsigned stored_ = 0; // frames stored so far
    unsigned handed_ = 0; // of which the last was handed over
};
