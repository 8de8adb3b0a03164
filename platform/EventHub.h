#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <stop_token>

// The program's ten auto-reset events, on one mutex and condition variable.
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
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::array<bool, Count> set_{};

    template <class Ready, class Consume>
    Wait waitFor(Ready ready, Consume consume, std::stop_token stop, int timeoutMs);
};
