#include "widgets/XYPlot.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kMarginLeft = 44;
constexpr int kMarginBottom = 20;
constexpr int kMarginTop = 8;
constexpr int kMarginRight = 10;
constexpr int kMaxGridLines = 50;
constexpr double kPixelLimit = 1e6; // far-away points are drawn at this distance, never beyond
constexpr double kLineReach = 2; // pixels a line of width 2 with its cap and smoothing reaches past its ends
constexpr double kPatchMargin = 4;
constexpr size_t kMaxStaleSpans = 8; // more are drawn as one
constexpr double kInfinity = std::numeric_limits<double>::infinity();

QString label(double v)
{
    return QString::number(v, 'g', 6).replace(u'.', u',');
}

double limited(double v)
{
    return std::isnan(v) ? 0 : std::clamp(v, -kPixelLimit, kPixelLimit);
}

} // namespace

// Data to widget pixels for the current size and axes. Points are grouped by pixel column; the points
// left or right of the plot area share one column on each side, since only their last line into the
// area shows.
struct XYPlot::Mapping
{
    QRectF area;
    double x0, sx, y0, sy;

    double px(double x) const { return limited(area.left() + (x - x0) * sx); }
    double py(double y) const { return limited(area.bottom() - (y - y0) * sy); }
    double column(double pixelX) const
    {
        return std::floor(std::clamp(pixelX, area.left() - kLineReach, area.right() + kLineReach));
    }
};

// The points the trace passes through in one pixel column, in their order: of the points there, the
// first, the lowest, the highest and the last (one each where they coincide). `next` is the first point
// past the column.
struct XYPlot::ColumnTrace
{
    std::array<size_t, 4> kept{};
    size_t count = 0;
    size_t next = 0;
};

XYPlot::XYPlot(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 90);
    // The whole store is taken and written once, so that memory stays flat while the plot fills.
    sorted_.resize(MaxPoints + 1);
    sorted_.clear();
    stale_.reserve(kMaxStaleSpans);
}

XYPlot::Axis XYPlot::axis(double min, double max, double step)
{
    Axis a{min, max, step};
    if (!(a.max > a.min))
        a.max = a.min + 1; // an empty range still draws
    return a;
}

void XYPlot::setAxisX(double min, double max, double step)
{
    x_ = axis(min, max, step);
    invalidate();
}

void XYPlot::setAxisY(double min, double max, double step)
{
    y_ = axis(min, max, step);
    invalidate();
}

void XYPlot::clear()
{
    points_.clear();
    sorted_.clear();
    invalidate();
}

void XYPlot::invalidate()
{
    wholeStale_ = true;
    update();
}

void XYPlot::addPoint(double x, double y)
{
    if (points_.size() == points_.capacity())
        eraseOldest();
    points_.push(QPointF(x, y));
    insertSorted(x, y);
    updateStale();
}

// Only the columns a new or dropped point changes are painted again, not the whole plot; a point that
// changes nothing drawn paints nothing.
void XYPlot::updateStale()
{
    if (wholeStale_) {
        update();
        return;
    }
    if (stale_.empty())
        return;
    const Mapping m = mapping();
    const double reach = kLineReach + 1;
    QRegion columns;
    for (const Span& s : stale_) {
        const double from = m.column(m.px(s.low));
        const double to = m.column(m.px(s.high));
        columns +=
            (QRectF(from - reach, 0, to - from + 1 + 2 * reach, height()) & QRectF(rect())).toAlignedRect();
    }
    update(columns);
}

void XYPlot::insertSorted(double x, double y)
{
    const auto at = std::upper_bound(sorted_.begin(), sorted_.end(), x,
                                     [](double key, const Sorted& s) { return key < s.x; });
    markStale(static_cast<size_t>(sorted_.insert(at, Sorted{x, y, nextSeq_++}) - sorted_.begin()));
}

void XYPlot::eraseOldest()
{
    const double x = points_[0].x();
    const uint64_t seq = nextSeq_ - points_.size();
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), seq, [x](const Sorted& s, uint64_t key) {
        return s.x < x || (s.x == x && s.seq < key);
    });
    if (at == sorted_.end() || at->seq != seq)
        return;
    markStale(static_cast<size_t>(at - sorted_.begin()));
    sorted_.erase(at);
}

// The lines to and from the point at index i lie between its neighbours. A full plot holds many points
// in a pixel column, and most of them change nothing drawn when they come or go.
void XYPlot::markStale(size_t i)
{
    if (wholeStale_)
        return;
    const double low = sorted_[i > 0 ? i - 1 : i].x;
    const double high = sorted_[i + 1 < sorted_.size() ? i + 1 : i].x;
    if (std::isnan(low) || std::isnan(high) || std::isnan(sorted_[i].x)) {
        wholeStale_ = true;
        return;
    }
    if (!changesTrace(i))
        return;
    if (stale_.size() == kMaxStaleSpans) {
        for (const Span& s : stale_)
            stale_.front() = Span{std::min(stale_.front().low, s.low), std::max(stale_.front().high, s.high)};
        stale_.resize(1);
    }
    stale_.push_back(Span{low, high});
}

XYPlot::Mapping XYPlot::mapping() const
{
    const QRectF area(kMarginLeft, kMarginTop, std::max(1, width() - kMarginLeft - kMarginRight),
                      std::max(1, height() - kMarginTop - kMarginBottom));
    return Mapping{area, x_.min, area.width() / (x_.max - x_.min), y_.min, area.height() / (y_.max - y_.min)};
}

size_t XYPlot::firstInColumn(const Mapping& m, double column) const
{
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](const Sorted& s) { return m.column(m.px(s.x)) < column; });
    return static_cast<size_t>(at - sorted_.begin());
}

// The trace through the points of one column from `first` on, leaving out the point at `skip`.
XYPlot::ColumnTrace XYPlot::traceInColumn(const Mapping& m, double column, size_t first, size_t skip) const
{
    ColumnTrace t;
    size_t low = first, high = first, last = first;
    bool any = false;
    size_t i = first;
    for (; i < sorted_.size() && m.column(m.px(sorted_[i].x)) == column; ++i) {
        if (i == skip)
            continue;
        if (!any)
            first = low = high = i;
        if (sorted_[i].y < sorted_[low].y)
            low = i;
        if (sorted_[i].y > sorted_[high].y)
            high = i;
        last = i;
        any = true;
    }
    t.next = i;
    if (any) {
        t.kept = {first, std::min(low, high), std::max(low, high), last};
        t.count = static_cast<size_t>(std::unique(t.kept.begin(), t.kept.end()) - t.kept.begin());
    }
    return t;
}

bool XYPlot::sameTrace(const ColumnTrace& a, const ColumnTrace& b) const
{
    const auto same = [this](size_t i, size_t j) {
        return sorted_[i].x == sorted_[j].x && sorted_[i].y == sorted_[j].y;
    };
    return a.count == b.count && std::equal(a.kept.begin(), a.kept.begin() + a.count, b.kept.begin(), same);
}

// Whether the trace through the column of the point at `index` differs with and without it.
bool XYPlot::changesTrace(size_t index) const
{
    const Mapping m = mapping();
    const double column = m.column(m.px(sorted_[index].x));
    const size_t first = firstInColumn(m, column);
    return !sameTrace(traceInColumn(m, column, first, sorted_.size()),
                      traceInColumn(m, column, first, index));
}

// The frame, the grid and the axis labels: everything but the trace.
void XYPlot::drawBackground(const Mapping& m)
{
    const qreal ratio = devicePixelRatioF();
    background_ = QImage(size() * ratio, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio);
    background_.fill(Qt::black);
    QPainter p(&background_);
    const QRectF& area = m.area;
    const auto px = [&](double v) { return area.left() + (v - x_.min) / (x_.max - x_.min) * area.width(); };
    const auto py = [&](double v) {
        return area.bottom() - (v - y_.min) / (y_.max - y_.min) * area.height();
    };

    p.setPen(QColor(80, 80, 80));
    p.drawRect(area);
    p.setFont(QFont(QStringLiteral("Arial"), 7));
    const auto gridLines = [&](const Axis& a, bool vertical) {
        if (a.step <= 0 || (a.max - a.min) / a.step > kMaxGridLines)
            return;
        for (double v = a.min; v <= a.max + a.step * 1e-9; v += a.step) {
            p.setPen(QColor(60, 60, 60));
            if (vertical)
                p.drawLine(QPointF(px(v), area.top()), QPointF(px(v), area.bottom()));
            else
                p.drawLine(QPointF(area.left(), py(v)), QPointF(area.right(), py(v)));
            p.setPen(Qt::white);
            if (vertical)
                p.drawText(QPointF(px(v) - 8, area.bottom() + 14), label(v));
            else
                p.drawText(QRectF(0, py(v) - 7, kMarginLeft - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                           label(v));
        }
    };
    gridLines(x_, true);
    gridLines(y_, false);
}

// Draws the pixel columns fromColumn..toColumn of the trace anew over the background. The trace runs
// through the points in x order; within one column only the first, lowest, highest and last point
// there are kept, in their order, so the lines drawn cover the same pixels whatever the count.
void XYPlot::drawTrace(const Mapping& m, double fromColumn, double toColumn)
{
    const QRectF& area = m.area;
    fromColumn = std::max(fromColumn, area.left() - kLineReach - 1);
    toColumn = std::min(toColumn, area.right() + kLineReach + 1);
    const QRectF clip = QRectF(fromColumn, area.top(), toColumn + 1 - fromColumn, area.height()) & area;
    if (clip.isEmpty())
        return;

    // Every line that reaches into the columns: from the last point before them to the first after.
    const size_t begin = firstInColumn(m, fromColumn - kLineReach);
    const size_t end = firstInColumn(m, toColumn + kLineReach + 1);
    lines_.clear();
    QPointF previous;
    bool started = false;
    const auto through = [&](size_t i) {
        const QPointF at(m.px(sorted_[i].x), m.py(sorted_[i].y));
        if (started)
            lines_.emplace_back(previous, at);
        previous = at;
        started = true;
    };
    if (begin > 0)
        through(begin - 1);
    for (size_t first = begin; first < end;) {
        const ColumnTrace t = traceInColumn(m, m.column(m.px(sorted_[first].x)), first, sorted_.size());
        std::for_each(t.kept.begin(), t.kept.begin() + t.count, through);
        first = t.next;
    }
    if (end < sorted_.size())
        through(end);

    // The columns are drawn on a patch a little wider than them: smoothing comes out a step different
    // next to the edge of a clip.
    const QRectF wider = clip.adjusted(-kPatchMargin, 0, kPatchMargin, 0) & area;
    const qreal ratio = image_.devicePixelRatio();
    const auto pixels = [ratio](const QRectF& r) { return QRectF(r.topLeft() * ratio, r.size() * ratio); };
    patch_ = QImage((wider.size() * ratio).toSize(), QImage::Format_RGB32);
    patch_.setDevicePixelRatio(ratio);
    {
        QPainter p(&patch_);
        p.translate(-wider.topLeft());
        p.drawImage(wider, background_, pixels(wider));
        p.setClipRect(wider);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(lineColor_, 2));
        // Line by line: one stroke of a long zigzag path costs many times more to fill, and each pixel
        // then comes out the same whichever part of the trace is drawn.
        for (const QLineF& line : lines_)
            p.drawLine(line);
    }
    QPainter p(&image_);
    p.drawImage(clip, patch_, pixels(clip.translated(-wider.topLeft())));
}

void XYPlot::paintEvent(QPaintEvent* event)
{
    const Mapping m = mapping();
    const qreal ratio = devicePixelRatioF();
    if (image_.size() != size() * ratio || image_.devicePixelRatio() != ratio)
        wholeStale_ = true;
    if (wholeStale_) {
        drawBackground(m);
        image_ = background_.copy();
        drawTrace(m, -kInfinity, kInfinity);
        ++fullDraws_;
    } else {
        for (const Span& s : stale_)
            drawTrace(m, m.column(m.px(s.low)) - kLineReach, m.column(m.px(s.high)) + kLineReach);
    }
    wholeStale_ = false;
    stale_.clear();
    // Each rectangle of the region is copied under a clip of its own: under a clip of several, Qt blends
    // the image row by row and hands the rows to its thread pool.
    QPainter p(this);
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.drawImage(QPointF(0, 0), image_);
    }
}
