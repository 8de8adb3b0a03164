#include "Clock.h"

#include <cerrno>
#include <time.h>

namespace Clock {

TimePoint now()
{
    return std::chrono::steady_clock::now();
}

int64_t nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(now().time_since_epoch()).count();
}

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

// steady_clock is CLOCK_MONOTONIC on Linux, so its time since epoch is a valid absolute deadline there.
// An absolute deadline keeps the wake-up pulse exact however often a signal interrupts the sleep.
void sleepUntil(TimePoint deadline)
{
    if (deadline <= now())
        return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    timespec ts{};
    ts.tv_sec = time_t(ns / 1'000'000'000);
    ts.tv_nsec = long(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

void busyWaitUs(int64_t us)
{
    if (us <= 0)
        return;
    const TimePoint end = now() + std::chrono::microseconds(us);
    while (now() < end) {
    }
}

void busyWaitMs(int ms)
{
    busyWaitUs(int64_t(ms) * 1000);
}

void waitUntilPrecisely(TimePoint deadline)
{
    const TimePoint spinFrom = deadline - std::chrono::milliseconds(1);
    if (now() < spinFrom)
        sleepUntil(spinFrom);
    // The deadline itself, not a count of whole microseconds from a later now(): that would end early.
    while (now() < deadline) {
    }
}

} // namespace Clock
