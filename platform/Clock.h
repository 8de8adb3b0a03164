#pragma once

#include <chrono>
#include <cstdint>

// Monotonic time and precise waits for the wake-up pulse and the exchange statistics.
namespace Clock {
using TimePoint = std::chrono::steady_clock::time_point;

TimePoint now();
int64_t nowUs();
int64_t nowMs();
// Sleeps to an absolute deadline (clock_nanosleep, TIMER_ABSTIME); returns at once when it passed.
void sleepUntil(TimePoint deadline);
// Spins without sleeping until ms (or us) have passed; 0 returns at once.
void busyWaitMs(int ms);
void busyWaitUs(int64_t us);
// Sleeps to just before the deadline and spins the rest; never returns before the deadline.
// For the wake-up pulse, which needs the millisecond where a sleep alone may oversleep.
void waitUntilPrecisely(TimePoint deadline);
} // namespace Clock
