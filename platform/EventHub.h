#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

// The program's ten auto-reset events, on one mutex. Each waiting thread has its own condition variable
// and is woken only by the events it waits for: the polling threads wait on different events, and a
// wake-up that finds nothing to do still costs a thread switch.
// Every wait also returns when the waiting thread's stop is requested, and may carry a time-out.
class EventHub
{
public:
    enum Id {
        AnswerReadyEvent = 0,
        ExchangeOverEvent,
        ElmReplyEvent,
        RequestReadyEvent,
        PollStartedEvent,
        SpareEvent5,
        SpareEvent6,
        ExchangeDoneEvent,
        AnswerProcessedEvent,
        PortSearchDoneEvent,
        Count
    };
    enum class Wait { Signalled, Stopped, TimedOut };
    static constexpr int Forever = -1;

    void set(Id id);
    void reset(Id id);
    void resetAll();
    bool isSet(Id id) const;

    // Waits until id is set and consumes it.
    Wait wait(Id id, std::stop_token stop = {}, int timeoutMs = Forever);
    // Waits until both are set and consumes both together; neither is consumed otherwise.
    Wait waitAll(Id a, Id b, std::stop_token stop = {}, int timeoutMs = Forever);
    // Waits until either is set and consumes the first set one; returns it through which.
    Wait waitAny(Id a, Id b, Id& which, std::stop_token stop = {}, int timeoutMs = Forever);
    // Raises 1, 0, 3, 7, 8 in that order.
    void releaseSet();
    // Wakes every waiter so it can look at its stop request again (nothing is set).
    void wakeAll();

private:
    struct Waiter
    {
        uint32_t Mask = 0; // bit per event id
        bool All = false;  // every event of the mask, else any
        std::condition_variable Wake; // not _any: its own inner lock would be one more to wake up for
    };

    // Shared with whoever is about to wake it: the waiter is woken after the lock is released (so that it
    // does not wake only to wait for the lock), and may have left its wait by then.
    using WaiterRef = std::shared_ptr<Waiter>;

    mutable std::mutex mutex_;
    std::vector<WaiterRef> waiters_; // threads in a wait now
    std::array<bool, Count> set_{};

    // Under mutex_: the waiters that the events of the mask may have satisfied (everyWaiter: every one).
    std::vector<WaiterRef> due(uint32_t mask, bool everyWaiter = false) const;
    static void wake(const std::vector<WaiterRef>& waiters);
    bool satisfied(const Waiter& w) const;

    template <class Ready, class Consume>
    Wait waitFor(uint32_t mask, bool all, Ready ready, Consume consume, std::stop_token stop, int timeoutMs);
};
