#pragma once

#include <chrono>

// The clock of a live chart: each refresh advances chart time by the wall time measured since the last
// refresh, so the time axis stays true however often the refreshes come, and shows the gap a lost link
// left. After a new trace, a resumed pause or a return to the charts (time the charts were not shown) the
// first refresh advances by the nominal step.
class ChartClock
{
  public:
    using Clock = std::chrono::steady_clock;

    // The next advance uses the nominal step.
    void restart() { running_ = false; }
    bool running() const { return running_; }

    // Seconds to advance chart time by at the refresh made at now.
    double advance(Clock::time_point now, double nominalStep);

  private:
    bool running_ = false;
    Clock::time_point last_{};
};
