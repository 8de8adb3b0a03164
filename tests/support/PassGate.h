#pragma once

#include "tests/support/TestTime.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// Where an answer thread begins a pass (it reads the link's answer flag), or where a polling thread takes a
// loss of the link, the gate can hold it until the test releases it: the test decides what happens
// meanwhile, as a busy machine may. Passes count from 1. Released when it goes, so a failing test never
// leaves the thread waiting.
class PassGate
{
  public:
    ~PassGate() { release(); }

    void holdPass(int pass)
    {
        std::lock_guard lock(mutex_);
        holdAt_ = pass;
    }

    // The next pass to come is held, whatever passes went before.
    void holdNext()
    {
        std::lock_guard lock(mutex_);
        holdAt_ = entered_ + 1;
    }

    // Called by the answer thread with the read that begins its pass; the read runs after any hold.
    template <class Read> auto pass(Read read)
    {
        std::unique_lock lock(mutex_);
        const int pass = ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return pass != holdAt_ || released_; });
        const auto value = read();
        ++begun_;
        changed_.notify_all();
        return value;
    }

    // The held pass waits at the gate.
    bool waitHeld(int ms = testtime::kLongMs)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                                 [&] { return holdAt_ > 0 && entered_ >= holdAt_; });
    }

    // Pass `pass` has made its read.
    bool waitBegun(int pass, int ms = testtime::kLongMs)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return begun_ >= pass; });
    }

    bool holding() const
    {
        std::lock_guard lock(mutex_);
        return holdAt_ > 0 && entered_ >= holdAt_ && !released_;
    }

    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int holdAt_ = 0;
    int entered_ = 0;
    int begun_ = 0;
    bool released_ = false;
};
