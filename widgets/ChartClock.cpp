/*
 * Turns the times of successive refreshes into steps of chart time, in seconds.
 */
#include "widgets/ChartClock.h"

#include <cmath>

double ChartClock::advance(Clock::time_point now, double nominalStep)
{
    // A first refresh, or a time before the last one, takes the nominal step.
    const bool measured = running_ && now >= last_;
    const double step = measured ? std::chrono::duration<double>(now - last_).count() : nominalStep;
    running_ = true;
    last_ = now;
    // An unusable nominal step becomes 0, so chart time never runs backwards.
    return std::isfinite(step) && step >= 0 ? step : 0.0;
}
