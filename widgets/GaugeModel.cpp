/*
 * Keeps a gauge's bounds in order, turns its position into a filled fraction, and converts real
 * values to integers.
 */
#include "widgets/GaugeModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

void GaugeModel::setMinValue(int32_t value)
{
    if (value <= max_)
        min_ = value;
}

void GaugeModel::setMaxValue(int32_t value)
{
    if (value >= min_)
        max_ = value;
}

double GaugeModel::fraction() const
{
    if (max_ <= min_)
        return 0;
    // Doubles keep a very wide range from overflowing int32. In 0..200, position 50 gives 0.25 and
    // 250 is held at 1.
    const double span = static_cast<double>(max_) - static_cast<double>(min_);
    const double f = (static_cast<double>(progress_) - static_cast<double>(min_)) / span;
    return std::clamp(f, 0.0, 1.0);
}

int32_t GaugeModel::scaled(double v, double decimals)
{
    const double x = std::trunc(v * std::pow(10.0, decimals));
    // NaN would pass through the clamp into an undefined cast.
    if (std::isnan(x))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(x, lo, hi));
}
