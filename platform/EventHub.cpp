#include "platform/EventHub.h"

#include <algorithm>
#include <chrono>

namespace {
bool valid(EventHub::Id id)
{
    return id >= 0 && id < EventHub::Count;
}

uint32_t bit(EventHub::Id id)
{
    return 1u << id;
}
} // namespace

// Under the lock, so that a waiter cannot leave (and its condition variable go away) in between.
void EventHub::notify(uint32_t mask, bool everyWaiter)
{
    for (Waiter* w : waiters_)
        if (everyWaiter || ((w->Mask & mask) && satisfied(*w)))
            w->Wake.notify_one();
}

bool EventHub::satisfied(const Waiter& w) const
{
    uint32_t set = 0;
    for (int id = 0; id < Count; ++id)
        if (set_[static_cast<size_t>(id)])
            set |= bit(static_cast<Id>(id));
    return w.All ? (set & w.Mask) == w.Mask : (set & w.Mask) != 0;
}

void EventHub::set(Id id)
{
    if (!valid(id))
        return;
    std::lock_guard lock(mutex_);
    set_[id] = true;
    notify(bit(id));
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
EventHub::Wait EventHub::waitFor(uint32_t mask, bool all, Ready ready, Consume consume, std::stop_token stop,
                                 int timeoutMs)
{
    std::unique_lock lock(mutex_);
    Waiter self;
    self.Mask = mask;
    self.All = all;
    waiters_.push_back(&self);
    struct Leave
    {
        std::vector<Waiter*>& list;
        Waiter* w;
        ~Leave() { list.erase(std::find(list.begin(), list.end(), w)); }
    } leave{waiters_, &self};
    bool ok;
    if (timeoutMs < 0)
        ok = self.Wake.wait(lock, stop, ready);
    else
        ok = self.Wake.wait_until(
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
    return waitFor(bit(id), false, [&] { return set_[id]; }, [&] { set_[id] = false; }, stop, timeoutMs);
}

EventHub::Wait EventHub::waitAll(Id a, Id b, std::stop_token stop, int timeoutMs)
{
    if (!valid(a) || !valid(b))
        return Wait::TimedOut;
    return waitFor(bit(a) | bit(b), true, [&] { return set_[a] && set_[b]; },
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
    return waitFor(bit(a) | bit(b), false, [&] { return set_[a] || set_[b]; },
                   [&] {
                       which = set_[a] ? a : b;
                       set_[which] = false;
                   },
                   stop, timeoutMs);
}

void EventHub::releaseSet()
{
    std::lock_guard lock(mutex_);
    uint32_t mask = 0;
    for (Id id :
         {ExchangeOverEvent, AnswerReadyEvent, RequestReadyEvent, ExchangeDoneEvent, AnswerProcessedEvent}) {
        set_[id] = true;
        mask |= bit(id);
    }
    notify(mask);
}

void EventHub::wakeAll()
{
    std::lock_guard lock(mutex_);
    notify(0, true);
}
