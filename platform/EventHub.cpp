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

std::vector<EventHub::WaiterRef> EventHub::due(uint32_t mask, bool everyWaiter) const
{
    std::vector<WaiterRef> woken;
    for (const WaiterRef& w : waiters_)
        if (everyWaiter || ((w->Mask & mask) && satisfied(*w)))
            woken.push_back(w);
    return woken;
}

void EventHub::wake(const std::vector<WaiterRef>& waiters)
{
    for (const WaiterRef& w : waiters)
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
    std::vector<WaiterRef> woken;
    {
        std::lock_guard lock(mutex_);
        set_[id] = true;
        woken = due(bit(id));
    }
    wake(woken);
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
    const auto self = std::make_shared<Waiter>();
    self->Mask = mask;
    self->All = all;
    // A stop wakes the wait. The callback takes the lock (so that the wake cannot fall between the
    // waiter's look and its sleep), so it is made before the lock is taken and goes after it was released.
    const std::stop_callback onStop(stop, [this, waiter = self.get()] {
        { std::lock_guard lock(mutex_); }
        waiter->Wake.notify_one();
    });
    std::unique_lock lock(mutex_);
    waiters_.push_back(self);
    struct Leave
    {
        std::vector<WaiterRef>& list;
        const WaiterRef& w;
        ~Leave() { list.erase(std::find(list.begin(), list.end(), w)); }
    } leave{waiters_, self};
    const auto done = [&] { return stop.stop_requested() || ready(); };
    bool ok = true;
    if (timeoutMs < 0)
        self->Wake.wait(lock, done);
    else
        ok = self->Wake.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs),
                                   done);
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
    std::vector<WaiterRef> woken;
    {
        std::lock_guard lock(mutex_);
        uint32_t mask = 0;
        for (Id id :
             {ExchangeOverEvent, AnswerReadyEvent, RequestReadyEvent, ExchangeDoneEvent, AnswerProcessedEvent}) {
            set_[id] = true;
            mask |= bit(id);
        }
        woken = due(mask);
    }
    wake(woken);
}

void EventHub::wakeAll()
{
    std::vector<WaiterRef> woken;
    {
        std::lock_guard lock(mutex_);
        woken = due(0, true);
    }
    wake(woken);
}
