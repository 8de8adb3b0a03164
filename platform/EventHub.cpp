#include "platform/EventHub.h"

#include <chrono>

namespace {
bool valid(EventHub::Id id)
{
    return id >= 0 && id < EventHub::Count;
}
} // namespace

void EventHub::set(Id id)
{
    if (!valid(id))
        return;
    std::lock_guard lock(mutex_);
    set_[id] = true;
    changed_.notify_all();
}

void EventHub::reset(Id id)
{
    if (!valid(id))
        return;
    std::lock_guard lock(mutex_);
    set_[id] = false;
}

void EventHub::resetAll()
{
    std::lock_guard lock(mutex_);
    set_.fill(false);
}

bool EventHub::isSet(Id id) const
{
    if (!valid(id))
        return false;
    std::lock_guard lock(mutex_);
    return set_[id];
}

// Waits until ready() holds, the stop is requested or the time-out passes; on success consume()
// runs under the same lock. A stop is looked at first, so a stopped wait consumes nothing.
template <class Ready, class Consume>
EventHub::Wait EventHub::waitFor(Ready ready, Consume consume, std::stop_token stop, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    bool ok;
    if (timeoutMs < 0)
        ok = changed_.wait(lock, stop, ready);
    else
        ok = changed_.wait_until(
            lock, stop, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs), ready);
    if (stop.stop_requested())
        return Wait::Stopped;
    if (!ok)
        return Wait::TimedOut;
    consume();
    return Wait::Signalled;
}

EventHub::Wait EventHub::wait(Id id, std::stop_token stop, int timeoutMs)
{
    if (!valid(id))
        return Wait::TimedOut;
    return waitFor([&] { return set_[id]; }, [&] { set_[id] = false; }, stop, timeoutMs);
}

EventHub::Wait EventHub::waitAll(Id a, Id b, std::stop_token stop, int timeoutMs)
{
    if (!valid(a) || !valid(b))
        return Wait::TimedOut;
    return waitFor([&] { return set_[a] && set_[b]; },
                   [&] {
                       set_[a] = false;
                       set_[b] = false;
                   },
                   stop, timeoutMs);
}

EventHub::Wait EventHub::waitAny(Id a, Id b, Id& which, std::stop_token stop, int timeoutMs)
{
    if (!valid(a) || !valid(b))
        return Wait::TimedOut;
    return waitFor([&] { return set_[a] || set_[b]; },
                   [&] {
                       which = set_[a] ? a : b;
                       set_[which] = false;
                   },
                   stop, timeoutMs);
}

void EventHub::releaseSet()
{
    std::lock_guard lock(mutex_);
    for (Id id :
         {ExchangeOverEvent, AnswerReadyEvent, RequestReadyEvent, ExchangeDoneEvent, AnswerProcessedEvent})
        set_[id] = true;
    changed_.notify_all();
}

void EventHub::wakeAll()
{
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}
