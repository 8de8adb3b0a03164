#pragma once

#include "widgets/RingBuffer.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <vector>

// A plot of one value against another: points drawn joined in ascending x, fixed axis ranges with a
// grid step, black background, white axis labels. At most MaxPoints are kept; the oldest go first.
//
// A live plot takes a point on every refresh and may hold thousands, so a paint costs what changed, not
// what the plot holds: the points are kept in x order as they come, and the drawn plot is a cached
// image in which a new or dropped point redraws only the pixel columns between its neighbours, and
// nothing where it changes no line drawn (most points of a full plot share a column with many). The
// whole image is drawn anew when the size or an axis changes.
class XYPlot : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int MaxPoints = 10000;

    explicit XYPlot(QWidget* parent = nullptr);

    void setAxisX(double min, double max, double step);
    void setAxisY(double min, double max, double step);
    void clear();
    void addPoint(double x, double y);
    // Points in the order they came, 0 = the oldest held.
    int count() const { return static_cast<int>(points_.size()); }
    QPointF point(int i) const { return points_[static_cast<size_t>(i)]; }

    QColor lineColor() const { return lineColor_; }
    // Times the whole plot was drawn anew.
    int fullDraws() const { return fullDraws_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Axis
    {
        double min = 0, max = 1, step = 0;
    };
    // A held point in x order; equal x keep the order they came in.
    struct Sorted
    {
        double x, y;
        uint64_t seq;
    };
    Axis x_, y_;
    RingBuffer<QPointF> points_{MaxPoints};
    std::vector<Sorted> sorted_;
    uint64_t nextSeq_ = 0;
    QColor lineColor_{0, 255, 64};

    QImage background_; // frame, grid and labels
    QImage image_;      // the background with the trace
    QImage patch_;      // columns being drawn anew
    bool wholeStale_ = true;
    struct Span
    {
        double low, high;
    };
    std::vector<Span> stale_; // x ranges whose columns need drawing anew
    int fullDraws_ = 0;
    std::vector<QLineF> lines_; // kept between paints for its storage

    static Axis axis(double min, double max, double step);
    void invalidate();
    void updateStale();
    void markStale(size_t index);
    void insertSorted(double x, double y);
    void eraseOldest();

    struct Mapping;
    Mapping mapping() const;
    size_t firstInColumn(const Mapping& m, double column) const;
    struct ColumnTrace;
    ColumnTrace traceInColumn(const Mapping& m, double column, size_t first, size_t skip) const;
    bool sameTrace(const ColumnTrace& a, const ColumnTrace& b) const;
    bool changesTrace(size_t index) const;
    void drawBackground(const Mapping& m);
    void drawTrace(const Mapping& m, double fromColumn, double toColumn);
};
