#pragma once

#include "widgets/RingBuffer.h"

#include <optional>
#include <vector>

// One recorded point of a time chart: its time and value, the time of the back edge of a step trace and
// the alarm colour it was drawn in.
struct ChartPoint
{
    double X = 0;
    double Y = 0;
    double BackX = 0; // step traces: where the vertical edge stands (the previous point's time)
    bool Alarm = false;
    bool Break = false; // no line joins it to the point before: there was no data between them
};

// The data of a scrolling time chart, without any drawing: a trace start, the recorded points in a ring
// buffer, the horizontal window in chart time, the vertical range and grid, and the cursor line.
//
// The trace is counted in items as the engine window relies on: item 0 is the trace start, every point
// then adds two items (number trace: mark and line) or three (step trace: mark, back edge, run). Once
// the chart holds more than itemsPerPoint * pointLimit items the oldest point goes (the start stays),
// so a chart keeps pointLimit - 1 points behind its start.
//
// The horizontal window is (low, high) in chart time with low drawn at the left border and high at the
// right one, whichever is larger: the engine charts keep the newest time at the left.
class ChartModel
{
  public:
    enum class Trace { Number, Step };

    explicit ChartModel(int pointLimit = 300);

    // Sets the point limit (at least 2) and empties the chart.
    void setPointLimit(int pointLimit);
    int pointLimit() const { return pointLimit_; }
    // A further limit in items, below the point limit's (0: none): the oldest points go at once, and after
    // every new point, until the chart holds no more items; the chart is not emptied, the newest stay.
    void setItemLimit(int items);
    int itemLimit() const { return itemLimit_; }

    void setTrace(Trace trace) { trace_ = trace; }
    Trace trace() const { return trace_; }
    int itemsPerPoint() const { return trace_ == Trace::Step ? 3 : 2; }

    // Trace.
    void clear();
    void startTrace(double x, double y);
    void addPoint(const ChartPoint& point);
    // The next point added starts a new run of the trace (a lost link: what happened meanwhile is not
    // known, so no line may suggest it). Emptying the chart or a new trace drops it.
    void breakTrace() { breakNext_ = true; }
    bool breakPending() const { return breakNext_; }
    bool hasStart() const { return hasStart_; }
    double startX() const { return startX_; }
    double startY() const { return startY_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    int itemCount() const { return (hasStart_ ? 1 : 0) + itemsPerPoint() * pointCount(); }
    // Point i, 0 = the oldest held; the caller keeps i below pointCount().
    const ChartPoint& point(int i) const { return points_[static_cast<size_t>(i)]; }
    const ChartPoint& newest() const { return points_.newest(); }
    // A chart fed in time order: no point has a time (its own or its back edge's) before the same time of
    // the point before it. The points about a time window are then found without a walk over them all.
    bool inTimeOrder() const { return inTimeOrder_; }
    // In a chart in time order: the first point with a time at or after t, and the first with both its
    // times after t (pointCount() for none).
    int firstReaching(double t) const;
    int firstPast(double t) const;

    // Horizontal window.
    void setRangeX(double low, double high);
    double rangeXLow() const { return xLow_; }
    double rangeXHigh() const { return xHigh_; }
    // Moves both ends by delta.
    void shiftX(double delta);
    // Fraction of the width from the left border (0) to the right one (1); a window of no width puts
    // everything at the left border.
    double xFraction(double t) const;
    double timeAtFraction(double f) const;

    // Vertical range; a range of no height or an upside-down one is drawn as low .. low + 1.
    void setRangeY(double low, double high);
    double rangeYLow() const { return yLow_; }
    double rangeYHigh() const { return yHigh_; }
    // Fraction of the height from the bottom (0) to the top (1).
    double yFraction(double v) const;
    void setGridDy(double step) { gridDy_ = step; }
    double gridDy() const { return gridDy_; }
    // The values of the horizontal grid lines: the multiples of the grid step inside the vertical range,
    // so that a signed range has its zero line. None without a step, or with more than maxLines of them.
    std::vector<double> gridLines(int maxLines) const;
    void setDecPlaces(int places) { decPlaces_ = places; }
    int decPlaces() const { return decPlaces_; }

    // Cursor line (a vertical line at a chart time).
    void setCrossHair(double x) { crossHair_ = x; }
    void hideCrossHair() { crossHair_.reset(); }
    std::optional<double> crossHair() const { return crossHair_; }

    // The point nearest to the chart time x, counted from 1 (the oldest held): the walk starts at the
    // oldest point and goes on while the distance does not grow, so a tie goes to the newer point and a
    // time before the oldest point selects it. Nothing when the chart is empty or x is the trace start.
    std::optional<int> nearestPoint(double x) const;

  private:
    int pointLimit_ = 300;
    int itemLimit_ = 0;
    Trace trace_ = Trace::Number;
    bool hasStart_ = false;
    double startX_ = 0;
    double startY_ = 0;
    RingBuffer<ChartPoint> points_;
    bool inTimeOrder_ = true;
    bool breakNext_ = false;
    double xLow_ = 0;
    double xHigh_ = -20;
    double yLow_ = 0;
    double yHigh_ = 1;
    double gridDy_ = 0;
    int decPlaces_ = 0;
    std::optional<double> crossHair_;

    bool overLimit() const;
    // The first point for which `after` holds, when it holds for every point from some point on.
    template <class After> int firstWhere(After after) const;
};
