#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

// Where a polling thread has handed a request to the exchange thread and is about to await its answer (or,
// held where it is due, before the thread hands it on), the gate can hold it at one chosen request: whatever
// the test does meanwhile (a stop, clicks) lands while that request is unanswered, however late the test
// comes to it. The hold ends when the test releases it or the thread's stop comes (a window's end stops it),
// so a failing test never leaves the thread waiting.
class RequestGate
{
  public:
    using Match = std::function<bool(uint8_t target, std::span<const uint8_t> body)>;

    // The n-th request (from 1, counted from now) to target whose body begins with these bytes is held.
    void hold(uint8_t target, std::vector<uint8_t> prefix, int n = 1)
    {
        holdWhere(
            [target, prefix = std::move(prefix)](uint8_t to, std::span<const uint8_t> body) {
                return to == target && body.size() >= prefix.size() &&
                       std::equal(prefix.begin(), prefix.end(), body.begin());
            },
            n);
    }

    enum class At {
        OnItsWay, // the request has gone to the exchange thread, its answer not awaited yet
        Due,      // before it goes: nothing of it is on the line
    };

    // The n-th request (from 1, counted from now) that matches is held.
    void holdWhere(Match match, int n = 1, At at = At::OnItsWay)
    {
        std::lock_guard lock(mutex_);
        match_ = std::move(match);
        at_ = at;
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

    // Called by the polling thread with each request, before it hands it on and after.
    void pass(uint8_t target, std::span<const uint8_t> body, bool onItsWay, std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        if (holdAt_ == 0 || onItsWay != (at_ == At::OnItsWay) || !match_(target, body) || ++seen_ != holdAt_)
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
    Match match_;
    At at_ = At::OnItsWay;
    int holdAt_ = 0; // 0: nothing is held
    int seen_ = 0;
    bool released_ = false;
    bool holding_ = false;
};
