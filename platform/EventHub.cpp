/*
 * Keeps event flags under one mutex and lets threads sleep until the flags they need are set. Each
 * wait puts a waiter of its own into a shared list; a thread that raises flags picks the satisfied
 * waiters under the lock and notifies them after releasing it. The woken thread tests its
 * condition again and clears the flags it takes without letting go of the lock in between, so two
 * waits cannot take the same event. The public waits differ in the test and the consuming step
 * they hand to waitFor.
 */
#include "platform/EventHub.h"

#include <algorithm>
#include <chrono>

namespace {
bool valid(EventHub::Id id)
{
    return id >= 0 && id < EventHub::Count;
}

} // namespace

// Being listed reserves nothing: if two threads wait for the same event, both are woken, the first
// to get the lock takes it and the other sleeps on.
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
    // For ids 1 and 3 the mask is 0b1010; with only event 1 set, All fails (0b0010 is not the
    // mask) while any succeeds.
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
        // The flag must be raised first, since due() judges the waiters by the flags as they
        // stand.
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
EventHub::Wait EventHub::waitFor(const WaiterRef& self, Ready ready, Consume consume, std::stop_token stop,
                                 int timeoutMs)
{
    // A stop wakes the wait. The callback takes the lock (so that the wake cannot fall between the
    // waiter's look and its sleep), so it is made before the lock is taken and goes after it was released.
    const std::stop_callback onStop(stop, [this, waiter = self.get()] {
        {
            std::lock_guard lock(mutex_);
        }
        waiter->Wake.notify_one();
    });
    std::unique_lock lock(mutex_);
    // Joining the list and the first test happen under one lock, so an event set earlier is seen
    // at once and a later one finds this waiter.
    waiters_.push_back(self);
    // Declared after the lock and so destroyed before it: the waiter leaves the list with mutex_
    // still held, on every way out.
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
        ok = self->Wake.wait_until(
            lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs), done);
    if (stop.stop_requested())
        return Wait::Stopped;
    // ok is the condition's last result, so an event that arrives just at the deadline still
    // counts.
    if (!ok)
        return Wait::TimedOut;
    consume();
    return Wait::Signalled;
}

EventHub::Wait EventHub::wait(Id id, std::stop_token stop, int timeoutMs)
{
    if (!valid(id))
        return Wait::TimedOut;
    const auto self = std::make_shared<Waiter>();
    self->Mask = bit(id);
    return waitFor(
        self, [&] { return set_[id]; }, [&] { set_[id] = false; }, stop, timeoutMs);
}

EventHub::Wait EventHub::waitAll(Id a, Id b, std::stop_token stop, int timeoutMs)
{
    if (!valid(a) || !valid(b))
        return Wait::TimedOut;
    const auto self = std::make_shared<Waiter>();
    self->Mask = bit(a) | bit(b);
    self->All = true;
    return waitFor(
        self, [&] { return set_[a] && set_[b]; },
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
    const auto self = std::make_shared<Waiter>();
    self->Mask = bit(a) | bit(b);
    return waitFor(
        self, [&] { return set_[a] || set_[b]; },
        [&] {
            // When both are set, a wins and b stays set for a later wait.
            which = set_[a] ? a : b;
            set_[which] = false;
        },
        stop, timeoutMs);
}

EventHub::Wait EventHub::waitPick(Bits mask, const Pick& pick, Bits& taken, std::stop_token stop,
                                  int timeoutMs)
{
    const auto self = std::make_shared<Waiter>();
    self->Mask = mask;
    // Only the address is kept; the caller's pick outlives the list entry. Setting threads call it
    // too, under mutex_, so it must not call methods of this hub that lock.
    self->Picks = &pick;
    return waitFor(
        self, [&] { return pick(setBits()) != 0; },
        [&] {
            // Asked again because the test kept no result; the lock is still held, so the flags
            // are the same.
            taken = pick(setBits());
            for (int id = 0; id < Count; ++id)
                if (taken & bit(static_cast<Id>(id)))
                    set_[static_cast<size_t>(id)] = false;
        },
        stop, timeoutMs);
}

void EventHub::releaseSet()
{
    std::vector<WaiterRef> woken;
    {
        std::lock_guard lock(mutex_);
        uint32_t mask = 0;
        for (Id id : {ExchangeOverEvent, AnswerReadyEvent, RequestReadyEvent, ExchangeDoneEvent,
                      AnswerProcessedEvent}) {
            set_[id] = true;
            mask |= bit(id);
        }
        // Waiters are judged once all five flags are up (mask 0x18B), so a waitAll on two of them
        // sees both.
        woken = due(mask);
    }
    wake(woken);
}

void EventHub::wakeAll()
{
    std::vector<WaiterRef> woken;
    {
        std::lock_guard lock(mutex_);
        // everyWaiter skips the mask test, so the 0 plays no part; a woken thread whose condition
        // does not hold goes back to sleep.
        woken = due(0, true);
    }
    wake(woken);
}
