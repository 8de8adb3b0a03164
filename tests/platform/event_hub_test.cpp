/*
 * Exercises a set of latched events that threads use to hand work to each other: a set stays until
 * a wait takes it or a reset clears it. The single, all, any and picking waits are checked for
 * what they take, and for what they leave in place when they time out or are stopped. Most tests
 * poll with a zero time-out on one thread; the others block a second thread and bound its wait.
 * Hubs are local to a test, and threads that use one are joined before it goes out of scope.
 */
#include "platform/EventHub.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {
using Wait = EventHub::Wait;
using namespace std::chrono_literals;

constexpr int Guard = 5000; // ms; no test waits this long unless it is broken

TEST(EventHub, WaitConsumesTheEvent)
{
    EventHub hub;
    hub.set(EventHub::RequestReadyEvent);
    EXPECT_TRUE(hub.isSet(EventHub::RequestReadyEvent));
    EXPECT_EQ(hub.wait(EventHub::RequestReadyEvent, {}, 0), Wait::Signalled);
    EXPECT_FALSE(hub.isSet(EventHub::RequestReadyEvent));
    // A zero time-out makes the wait a poll. The single set was used up by the wait above, so this
    // one finds nothing.
    EXPECT_EQ(hub.wait(EventHub::RequestReadyEvent, {}, 0), Wait::TimedOut);
}

TEST(EventHub, EventsAreIndependent)
{
    EventHub hub;
    hub.set(EventHub::AnswerReadyEvent);
    EXPECT_EQ(hub.wait(EventHub::ExchangeOverEvent, {}, 0), Wait::TimedOut);
    EXPECT_TRUE(hub.isSet(EventHub::AnswerReadyEvent));
    hub.reset(EventHub::AnswerReadyEvent);
    EXPECT_FALSE(hub.isSet(EventHub::AnswerReadyEvent));
}

TEST(EventHub, WaitAllTakesNeitherWhileOnlyOneIsSet)
{
    EventHub hub;
    hub.set(EventHub::ExchangeDoneEvent);
    // The pair is taken together or not at all. If the one set event were consumed here, the later
    // set of the other could not complete the pair.
    EXPECT_EQ(hub.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, 10),
              Wait::TimedOut);
    EXPECT_TRUE(hub.isSet(EventHub::ExchangeDoneEvent));

    hub.set(EventHub::AnswerProcessedEvent);
    EXPECT_EQ(hub.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, 0),
              Wait::Signalled);
    EXPECT_FALSE(hub.isSet(EventHub::ExchangeDoneEvent));
    EXPECT_FALSE(hub.isSet(EventHub::AnswerProcessedEvent));
}

TEST(EventHub, WaitAllReturnsWhenTheSecondArrivesFromAnotherThread)
{
    EventHub hub;
    hub.set(EventHub::AnswerProcessedEvent);
    // The raiser is declared after the hub, so its destructor joins the thread while the hub still
    // exists.
    std::jthread raiser([&] {
        std::this_thread::sleep_for(20ms);
        hub.set(EventHub::ExchangeDoneEvent);
    });
    EXPECT_EQ(hub.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, Guard),
              Wait::Signalled);
    EXPECT_FALSE(hub.isSet(EventHub::AnswerProcessedEvent));
}

TEST(EventHub, WaitAnyTakesOnlyTheSetOne)
{
    EventHub hub;
    // Count is not an event, so the checks on which pass only if waitAny has written the result.
    EventHub::Id which = EventHub::Count;
    hub.set(EventHub::ExchangeOverEvent);
    EXPECT_EQ(hub.waitAny(EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent, which, {}, 0),
              Wait::Signalled);
    EXPECT_EQ(which, EventHub::ExchangeOverEvent);

    // With both set, AnswerReadyEvent, the first argument, is taken first. The other stays set for
    // the next call, and the call after that finds neither.
    hub.set(EventHub::AnswerReadyEvent);
    hub.set(EventHub::ExchangeOverEvent);
    EXPECT_EQ(hub.waitAny(EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent, which, {}, 0),
              Wait::Signalled);
    EXPECT_EQ(which, EventHub::AnswerReadyEvent);
    EXPECT_TRUE(hub.isSet(EventHub::ExchangeOverEvent));
    EXPECT_EQ(hub.waitAny(EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent, which, {}, 0),
              Wait::Signalled);
    EXPECT_EQ(which, EventHub::ExchangeOverEvent);
    EXPECT_EQ(hub.waitAny(EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent, which, {}, 0),
              Wait::TimedOut);
}

TEST(EventHub, TimeOutEndsTheWaitNotBefore)
{
    EventHub hub;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(hub.wait(EventHub::PortSearchDoneEvent, {}, 30), Wait::TimedOut);
    // Only the lower bound is checked, since a busy machine may wake the thread much later than 30
    // ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

// Each kind of wait, blocked without a time-out, must return on the waiter's stop request.
TEST(EventHub, StopRequestEndsEveryKindOfWait)
{
    using WaitFn = std::function<Wait(EventHub&, std::stop_token)>;
    // The last wait does have a time-out, but 60000 ms is far beyond Guard, so only the stop
    // request can end it in time.
    const std::vector<WaitFn> waits = {
        [](EventHub& h, std::stop_token s) { return h.wait(EventHub::AnswerReadyEvent, s); },
        [](EventHub& h, std::stop_token s) {
            return h.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, s);
        },
        [](EventHub& h, std::stop_token s) {
            EventHub::Id which;
            return h.waitAny(EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent, which, s);
        },
        [](EventHub& h, std::stop_token s) { return h.wait(EventHub::AnswerReadyEvent, s, 60000); },
    };
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        EventHub hub;
        hub.set(EventHub::ExchangeDoneEvent); // half of the pair must stay untouched
        std::stop_source stop;
        std::promise<void> waiting;
        // The hub, the stop source and the promise are declared before the future. The destructor
        // of a std::async future waits for its task, so the captured references stay valid until
        // the task ends.
        auto result = std::async(std::launch::async, [&] {
            waiting.set_value();
            return waits[i](hub, stop.get_token());
        });
        // This shows only that the thread is running: the promise is fulfilled just before the
        // wait is entered.
        waiting.get_future().wait();
        std::this_thread::sleep_for(10ms); // let it block (the outcome is the same if it has not yet)
        stop.request_stop();
        ASSERT_EQ(result.wait_for(std::chrono::milliseconds(Guard)), std::future_status::ready);
        EXPECT_EQ(result.get(), Wait::Stopped);
        EXPECT_TRUE(hub.isSet(EventHub::ExchangeDoneEvent));
    }
}

// A picking wait may depend on events it leaves in place: it takes only what it picks, and a set of an
// event of its mask makes it look again.
TEST(EventHub, WaitPickTakesOnlyWhatItPicks)
{
    EventHub hub;
    const EventHub::Bits ready = EventHub::bit(EventHub::AnswerReadyEvent);
    const EventHub::Bits done = EventHub::bit(EventHub::ExchangeDoneEvent);
    // The pick gets the bits now set and returns those to take; 0 means go on waiting. With only
    // AnswerReadyEvent set it returns 0, and once ExchangeDoneEvent joins it, it returns ready and
    // leaves done alone.
    const EventHub::Pick readyOnceDone = [&](EventHub::Bits set) {
        return (set & ready) && (set & done) ? ready : 0;
    };
    EventHub::Bits taken = 0;
    hub.set(EventHub::AnswerReadyEvent);
    // The mask holds done as well, although it is not taken, because the later set of it must wake
    // the waiter.
    EXPECT_EQ(hub.waitPick(ready | done, readyOnceDone, taken, {}, 0), Wait::TimedOut);
    auto waiter = std::async(std::launch::async,
                             [&] { return hub.waitPick(ready | done, readyOnceDone, taken, {}, Guard); });
    // This set may come before or after the waiter blocks; the outcome is the same, because the
    // event stays set.
    hub.set(EventHub::ExchangeDoneEvent);
    EXPECT_EQ(waiter.get(), Wait::Signalled);
    EXPECT_EQ(taken, ready);
    EXPECT_FALSE(hub.isSet(EventHub::AnswerReadyEvent));
    EXPECT_TRUE(hub.isSet(EventHub::ExchangeDoneEvent));
}

TEST(EventHub, StoppedWaitLeavesASetEventInPlace)
{
    EventHub hub;
    std::stop_source stop;
    stop.request_stop();
    hub.set(EventHub::AnswerReadyEvent);
    // A stop already requested wins over an event already set. The event is not consumed, so it is
    // still there for a later wait.
    EXPECT_EQ(hub.wait(EventHub::AnswerReadyEvent, stop.get_token(), 0), Wait::Stopped);
    EXPECT_TRUE(hub.isSet(EventHub::AnswerReadyEvent));
}

TEST(EventHub, OneSetWakesOneWaiter)
{
    EventHub hub;
    // The time-out is what ends the waiter that gets nothing, so the test takes about 300 ms. It
    // does not matter which of the two wins, or whether the set comes before either of them waits.
    auto waiter = [&] { return hub.wait(EventHub::AnswerProcessedEvent, {}, 300); };
    auto a = std::async(std::launch::async, waiter);
    auto b = std::async(std::launch::async, waiter);
    hub.set(EventHub::AnswerProcessedEvent);
    const int signalled = int(a.get() == Wait::Signalled) + int(b.get() == Wait::Signalled);
    EXPECT_EQ(signalled, 1);
}

TEST(EventHub, ReleaseSetRaisesExactlyItsFiveEvents)
{
    EventHub hub;
    hub.releaseSet();
    // The table is indexed by the numeric value of the event id, so ids 0, 1, 3, 7 and 8 are
    // raised. Reordering or adding ids means changing this row too.
    const bool expected[EventHub::Count] = {true, true, false, true, false, false, false, true, true, false};
    for (int id = 0; id < EventHub::Count; ++id)
        EXPECT_EQ(hub.isSet(EventHub::Id(id)), expected[id]) << "event " << id;
    hub.resetAll();
    for (int id = 0; id < EventHub::Count; ++id)
        EXPECT_FALSE(hub.isSet(EventHub::Id(id))) << "event " << id;
}

TEST(EventHub, ReleaseSetFreesABlockedRequester)
{
    EventHub hub;
    auto requester = std::async(std::launch::async, [&] {
        return hub.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, Guard);
    });
    // The requester needs both of its events, so it returns only if the release set holds the two
    // of them. A release that comes before it blocks works as well, since the events stay set.
    hub.releaseSet();
    EXPECT_EQ(requester.get(), Wait::Signalled);
}

TEST(EventHub, ManyHandOversLoseNothing)
{
    // Ping-pong between two threads: every set must be seen once.
    EventHub hub;
    constexpr int Rounds = 2000;
    // An event is a flag and not a counter, so two sets in a row would merge into one. The strict
    // turn-taking prevents that: the next request is raised only after both answers to the last
    // one were taken.
    std::jthread answerer([&] {
        for (int i = 0; i < Rounds; ++i) {
            if (hub.wait(EventHub::RequestReadyEvent, {}, Guard) != Wait::Signalled)
                return;
            hub.set(EventHub::ExchangeDoneEvent);
            hub.set(EventHub::AnswerProcessedEvent);
        }
    });
    int done = 0;
    for (int i = 0; i < Rounds; ++i) {
        hub.set(EventHub::RequestReadyEvent);
        if (hub.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, {}, Guard) !=
            Wait::Signalled)
            break;
        // Counts the rounds whose answers both arrived. A lost set would make a wait run into
        // Guard and leave the loop early, so done would end below 2000 instead of the test
        // hanging.
        ++done;
    }
    EXPECT_EQ(done, Rounds);
}
} // namespace
