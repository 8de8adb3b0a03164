#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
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
    // A set of events, one bit per id.
    using Bits = uint32_t;
    static constexpr Bits bit(Id id) { return Bits{1} << id; }
    // Given the events set now, the ones a waiter takes; none: it goes on waiting.
    using Pick = std::function<Bits(Bits set)>;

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
    // Waits until pick names events to take, looking again whenever an event of mask is set; consumes them
    // together and returns them through taken. For waits that depend on events they do not take.
    Wait waitPick(Bits mask, const Pick& pick, Bits& taken, std::stop_token stop = {},
                  int timeoutMs = Forever);
    // Raises 1, 0, 3, 7, 8 in that order.
    void releaseSet();
    // Wakes every waiter so it can look at its stop request again (nothing is set).
    void wakeAll();

  private:
    struct Waiter
    {
        uint32_t Mask = 0;            // bit per event id
        bool All = false;             // every event of the mask, else any
        const Pick* Picks = nullptr;  // when set, decides instead of the mask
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
    Bits setBits() const;

    template <class Ready, class Consume>
    Wait waitFor(const WaiterRef& self, Ready ready, Consume consume, std::stop_token stop, int timeoutMs);
};
