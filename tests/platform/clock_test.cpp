#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(Clock, MillisecondsAndMicrosecondsAgree)
{
    const int64_t ms = Clock::nowMs();
    const int64_t us = Clock::nowUs();
    EXPECT_GE(us / 1000, ms);
    EXPECT_LT(us / 1000 - ms, 100);
    EXPECT_GE(Clock::nowUs(), us);
}

// How often this thread gave up the processor by itself (a sleep or a blocking call). A busy machine
// that takes the processor away counts elsewhere, so this says whether the code waited, not the scheduler.
long voluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

TEST(Clock, SleepUntilAPassedDeadlineReturnsAtOnce)
{
    const auto start = Clock::now();
    const long switches = voluntarySwitches();
    Clock::sleepUntil(start - 1s);
    Clock::sleepUntil(Clock::TimePoint{});
    Clock::sleepUntil(Clock::now());
    EXPECT_EQ(voluntarySwitches(), switches);
}

TEST(Clock, SleepUntilNeverWakesEarly)
{
    const auto deadline = Clock::now() + 15ms;
    Clock::sleepUntil(deadline);
    EXPECT_GE(Clock::now(), deadline);
}

std::atomic<int> signalsSeen{0};
void countSignal(int)
{
    ++signalsSeen;
}

TEST(Clock, SleepUntilSleepsOnThroughSignals)
{
    struct sigaction action
    {
    };
    struct sigaction previous
    {
    };
    action.sa_handler = countSignal; // no SA_RESTART: the sleep sees EINTR
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const pthread_t sleeper = pthread_self();
    const auto deadline = Clock::now() + 60ms;
    signalsSeen = 0;
    std::thread interrupter([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(5ms);
            pthread_kill(sleeper, SIGUSR1);
        }
    });
    Clock::sleepUntil(deadline);
    const auto woke = Clock::now();
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_GE(woke, deadline);
    EXPECT_GT(signalsSeen.load(), 0);
}

// This thread's own processor time: unlike the wall clock, it does not run on while a busy machine
// holds the thread off.
std::chrono::nanoseconds threadCpuTime()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

TEST(Clock, BusyWaitZeroReturnsAtOnce)
{
    const auto start = threadCpuTime();
    Clock::busyWaitMs(0);
    Clock::busyWaitMs(-5);
    Clock::busyWaitUs(0);
    EXPECT_LT(threadCpuTime() - start, 5ms);
}

TEST(Clock, BusyWaitLastsAtLeastTheAskedTime)
{
    auto start = Clock::now();
    Clock::busyWaitMs(3);
    EXPECT_GE(Clock::now() - start, 3ms);
    start = Clock::now();
    Clock::busyWaitUs(250);
    EXPECT_GE(Clock::now() - start, 250us);
}

// Deadlines that fall between two whole microseconds, as a pulse measured from an earlier start does:
// the wait must not end before them. Most are within the spin; the last ones sleep first.
TEST(Clock, WaitUntilPreciselyNeverEndsEarly)
{
    for (int i = 0; i < 300; ++i) {
        const auto deadline =
            Clock::now() + 100us + std::chrono::nanoseconds(137 * i % 1000) + (i >= 295 ? 2ms : 0ms);
        Clock::waitUntilPrecisely(deadline);
        const auto woke = Clock::now();
        ASSERT_GE(woke, deadline) << "deadline " << i << " ended "
                                  << std::chrono::nanoseconds(deadline - woke).count() << " ns early";
    }
}

} // namespace
