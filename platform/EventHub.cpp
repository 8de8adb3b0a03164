#include "platform/EventHub.h"

#include <algorithm>
#include <chrono>

namespace {
bool valid(EventHub::Id id)
{
    return id >= 0 && id < EventHub::Count;
}

constexpr auto bit = EventHub::bit;
} // namespace

// Under the lock, so that a waiter cannot leave (and its condition variable go away) in between.
void EventHub::notify(uint32_t mask, bool everyWaiter)
{
    for (Waiter* w : waiters_)
        if (everyWaiter || ((w->Mask & mask) && satisfied(*w)))
            w->Wake.notify_one();
}

EventHub::Bits EventHub::setBits() const
{
    Bits set = 0;
    for (int id = 0; id < Count; ++id)
        if (set_[static_cast<size_t>(id)])
            set |= bit(static_cast<Id>(id));
    return set;
}

bool EventHub::satisfied(const Waiter& w) const
{
    const Bits set = setBits();
    if (w.Picks)
        return (*w.Picks)(set) != 0;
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
EventHub::Wait EventHub::waitFor(Waiter& self, Ready ready, Consume consume, std::stop_token stop, int timeoutMs)
{
    std::unique_lock lock(mutex_);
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
    Waiter self;
    self.Mask = bit(id);
    return waitFor(self, [&] { return set_[id]; }, [&] { set_[id] = false; }, stop, timeoutMs);
}

EventHub::Wait EventHub::waitAll(Id a, Id b, std::stop_token stop, int timeoutMs)
{
    if (!valid(a) || !valid(b))
        return Wait::TimedOut;
    Waiter self;
    self.Mask = bit(a) | bit(b);
    self.All = true;
    return waitFor(self, [&] { return set_[a] && set_[b]; },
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
    Waiter self;
    self.Mask = bit(a) | bit(b);
    return waitFor(self, [&] { return set_[a] || set_[b]; },
                   [&] {
                       which = set_[a] ? a : b;
                       set_[which] = false;
                   },
                   stop, timeoutMs);
}

EventHub::Wait EventHub::waitPick(Bits mask, const Pick& pick, Bits& taken, std::stop_token stop, int timeoutMs)
{
    Waiter self;
    self.Mask = mask;
    self.Picks = &pick;
    return waitFor(self, [&] { return pick(setBits()) != 0; },
                   [&] {
                       taken = pick(setBits());
                       for (int id = 0; id < Count; ++id)
                           if (taken & bit(static_cast<Id>(id)))
                               set_[static_cast<size_t>(id)] = false;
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
