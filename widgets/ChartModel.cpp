/*
 * Keeps the points of a scrolling chart and answers the questions drawing needs: which points
 * touch a time window, where a value falls and where the grid lines stand. addPoint stores a
 * point, notes whether time order still holds and then drops the oldest points over the limits.
 * The searches by time rely on that order, so inTimeOrder has to be true before they are used.
 */
#include "widgets/ChartModel.h"

#include <algorithm>
#include <cmath>

ChartModel::ChartModel(int pointLimit)
{
    setPointLimit(pointLimit);
}

void ChartModel::setPointLimit(int pointLimit)
{
    pointLimit_ = std::max(2, pointLimit);
    // Without a trace start one more point fits under the item limit.
    points_.reset(static_cast<size_t>(pointLimit_));
    inTimeOrder_ = true;
    breakNext_ = false;
    hasStart_ = false;
}

void ChartModel::setItemLimit(int items)
{
    itemLimit_ = std::max(0, items);
    while (overLimit())
        points_.popOldest();
}

// With 300 points allowed in a number trace the bound is 600 items. A start and 300 points make
// 601, so one point goes; without a start, 300 points just fit. The test for an empty buffer ends
// the popping loops even when the start alone exceeds a small item limit.
bool ChartModel::overLimit() const
{
    const int items = itemCount();
    return !points_.empty() &&
           (items > itemsPerPoint() * pointLimit_ || (itemLimit_ > 0 && items > itemLimit_));
}

// Limits, ranges, grid and cursor stay as set; only the trace and its state go.
void ChartModel::clear()
{
    points_.clear();
    inTimeOrder_ = true;
    breakNext_ = false;
    hasStart_ = false;
}

void ChartModel::startTrace(double x, double y)
{
    points_.clear();
    inTimeOrder_ = true;
    breakNext_ = false;
    hasStart_ = true;
    startX_ = x;
    startY_ = y;
}

void ChartModel::addPoint(const ChartPoint& point)
{
    // A time that is not a number is in no order.
    const bool numbers = !std::isnan(point.X) && !std::isnan(point.BackX);
    // Compares with the newest point, so it has to come before the push. The back edge may lie on
    // either side of the point's time, hence the earlier and later times are compared separately.
    const bool after =
        points_.empty() || (std::min(point.X, point.BackX) >= std::min(newest().X, newest().BackX) &&
                            std::max(point.X, point.BackX) >= std::max(newest().X, newest().BackX));
    // Once lost, the order stays lost until the chart is emptied or a new trace starts, even if
    // the offending point has been dropped since.
    inTimeOrder_ = inTimeOrder_ && numbers && after;
    points_.push(point);
    if (breakNext_) {
        // The mark goes on the stored copy, as the argument is const.
        points_[points_.size() - 1].Break = true;
        breakNext_ = false;
    }
    while (overLimit())
        points_.popOldest();
}

// Halves the range between low and high, so the test must be false up to some point and true from
// there on. With five points and the test true from index 3, it tries 2, 4 and 3 and returns 3. If
// it holds nowhere, the result is pointCount().
template <class After> int ChartModel::firstWhere(After after) const
{
    int low = 0;
    int high = pointCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (after(point(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// Takes the later of a point's two times, while firstPast takes the earlier. A step that straddles
// a window's edge therefore counts as inside it.
int ChartModel::firstReaching(double t) const
{
    return firstWhere([t](const ChartPoint& p) { return std::max(p.X, p.BackX) >= t; });
}

int ChartModel::firstPast(double t) const
{
    return firstWhere([t](const ChartPoint& p) { return std::min(p.X, p.BackX) > t; });
}

void ChartModel::setRangeX(double low, double high)
{
    xLow_ = low;
    xHigh_ = high;
}

void ChartModel::shiftX(double delta)
{
    xLow_ += delta;
    xHigh_ += delta;
}

double ChartModel::xFraction(double t) const
{
    // May be negative, as in the default window from 0 to -20, where time -5 gives 0.25. Only a
    // zero or non-finite width is refused.
    const double width = xHigh_ - xLow_;
    if (width == 0 || !std::isfinite(width))
        return 0;
    return (t - xLow_) / width;
}

double ChartModel::timeAtFraction(double f) const
{
    return xLow_ + f * (xHigh_ - xLow_);
}

void ChartModel::setRangeY(double low, double high)
{
    yLow_ = low;
    yHigh_ = high;
}

double ChartModel::yFraction(double v) const
{
    double height = yHigh_ - yLow_;
    // Written as a negation so that a NaN height is caught too. In a range of 5 to 5, the value 5
    // gives 0 and 6 gives 1.
    if (!(height > 0) || !std::isfinite(height))
        height = 1;
    return (v - yLow_) / height;
}

std::vector<double> ChartModel::gridLines(int maxLines) const
{
    const double step = gridDy_;
    if (!(step > 0) || !(yHigh_ >= yLow_) || !std::isfinite(yHigh_ - yLow_))
        return {};
    // A range end that a rounding error puts next to a multiple still takes its line.
    const double slack = 1e-9;
    // Lines are counted in whole steps: a range of -1 to 1 with step 0.5 runs from -2 to 2 and
    // gives five lines.
    const double first = std::ceil(yLow_ / step - slack);
    const double last = std::floor(yHigh_ / step + slack);
    if (last - first + 1 > maxLines)
        return {};
    std::vector<double> lines;
    // Multiplying the counter avoids the error that adding steps would build up. A zero counter
    // can be negative zero after ceil, so plain 0.0 is stored instead.
    for (double k = first; k <= last; ++k)
        lines.push_back(k == 0 ? 0.0 : k * step);
    return lines;
}

std::optional<int> ChartModel::nearestPoint(double x) const
{
    if (!hasStart_ || points_.empty() || startX_ == x)
        return std::nullopt;
    // The distance to the trace start is the first one to beat. With the start at 0, points at 1,
    // 2 and 3 and x at 2.2, the distances 1.2 and 0.2 improve on it, 0.8 ends the walk and the
    // result is 2.
    double best = x - startX_;
    if (best < 0)
        return 1;
    int index = 1;
    for (int i = 0; i < pointCount(); ++i) {
        const double d = std::fabs(x - point(i).X);
        if (d > best)
            break;
        index = i + 1;
        best = d;
    }
    return index;
}
