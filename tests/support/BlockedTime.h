#pragma once

#include <chrono>
#include <fstream>

// The time the calling thread spent blocked (asleep, or waiting on a lock, an event or another thread)
// while fn ran: the wall time less the time it ran and the time it stood ready for a processor. A busy
// machine lengthens only the last, so a bound on this holds the code to its promise, not the scheduler.
// The kernel's running time of a running thread lags by at most a clock tick.
template <class Fn> std::chrono::nanoseconds blockedTime(Fn&& fn)
{
    const auto schedTimes = [] {
        std::ifstream in("/proc/thread-self/schedstat");
        long long running = 0;
        long long waitingForCpu = 0;
        in >> running >> waitingForCpu;
        return std::chrono::nanoseconds(running + waitingForCpu);
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const auto schedStart = schedTimes();
    fn();
    const auto schedEnd = schedTimes();
    return std::chrono::steady_clock::now() - wallStart - (schedEnd - schedStart);
}
