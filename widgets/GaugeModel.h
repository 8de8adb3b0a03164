#pragma once

#include <cstdint>

// A bar gauge's integer range and position. A bound that would cross the other is refused, so callers
// open the range wide before they set it. A range of no width shows an empty bar.
class GaugeModel
{
  public:
    void setMinValue(int32_t value);
    void setMaxValue(int32_t value);
    void setProgress(int32_t value) { progress_ = value; }
    int32_t minValue() const { return min_; }
    int32_t maxValue() const { return max_; }
    int32_t progress() const { return progress_; }

    // Part of the bar that is filled, 0..1; the position is held inside the range.
    double fraction() const;

    // trunc(v * 10^decimals) held inside the 32-bit range; NaN gives 0.
    static int32_t scaled(double v, double decimals);

  private:
    int32_t min_ = 0;
    int32_t max_ = 100;
    int32_t progress_ = 0;
};
