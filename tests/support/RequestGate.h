#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

// Where a polling thread has handed a request to the exchange thread and is about to await its answer, the
// gate can hold it at one chosen request: whatever the test does meanwhile (a stop, clicks) lands while that
// request is unanswered, however late the test comes to it. The hold ends when the test releases it or the
// thread's stop comes (a window's end stops it), so a failing test never leaves the thread waiting.
class RequestGate
{
  public:
    // The n-th request (from 1, counted from now) to target whose body begins with these bytes is held.
    void hold(uint8_t target, std::vector<uint8_t> prefix, int n = 1)
    {
        std::lock_guard lock(mutex_);
        target_ = target;
        prefix_ = std::move(prefix);
        holdAt_ = n;
        seen_ = 0;
        released_ = false;
    }

    // The thread waits at the held request.
    bool holding() const
    {
        std::lock_guard lock(mutex_);
        return holding_;
    }

    // Called by the polling thread with each request it has handed on.
    void pass(uint8_t target, std::span<const uint8_t> body, std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        if (holdAt_ == 0 || target != target_ || body.size() < prefix_.size() ||
            !std::equal(prefix_.begin(), prefix_.end(), body.begin()) || ++seen_ != holdAt_)
            return;
        holding_ = true;
        changed_.wait(lock, stop, [this] { return released_; });
        holding_ = false;
    }

    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    uint8_t target_ = 0;
    std::vector<uint8_t> prefix_;
    int holdAt_ = 0; // 0: nothing is held
    int seen_ = 0;
    bool released_ = false;
    bool holding_ = false;
};
