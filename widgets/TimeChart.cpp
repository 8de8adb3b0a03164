#include "widgets/TimeChart.h"

#include "platform/NumberText.h"
#include "widgets/PixelGrid.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

const QColor TimeChart::TraceColor{0, 255, 0};
const QColor TimeChart::AlarmColor{255, 0, 0};

namespace {

constexpr double kScaleWidth = 40; // value scale left of the plot area
constexpr double kMarginRight = 20;
constexpr double kMarginTop = 6;
constexpr double kMarginBottom = 6;
constexpr double kTimeGridStep = 2; // seconds between the vertical grid lines
constexpr int kMaxGridLines = 200;
constexpr double kPixelLimit = 1e6;
constexpr double kTraceReach = 2;    // pixels past the plot area within which a line or mark is still drawn
const QColor kGridColor(96, 96, 96); // far-away points are drawn at this distance, never beyond

double limited(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -kPixelLimit, kPixelLimit);
}

// The pixels a three-pixel square point covers: those whose centre lies in the square, its left and
// top edges included.
QRect markAt(const QPointF& at)
{
    return QRect(static_cast<int>(std::floor(at.x() - 1)), static_cast<int>(std::floor(at.y() - 1)), 3, 3);
}

} // namespace

// Chart time and value to widget pixels for one plot area, worked out once per paint rather than per point.
class TimeChart::PixelMap
{
  public:
    PixelMap(const QRectF& area, const ChartModel& model) : area_(area), model_(model) {}
    double x(double t) const { return limited(area_.left() + model_.xFraction(t) * area_.width()); }
    double y(double v) const { return limited(area_.bottom() - model_.yFraction(v) * area_.height()); }

  private:
    QRectF area_;
    const ChartModel& model_;
};

namespace {

// Polylines of one colour at a time: a run goes on while the colour stays.
class TraceRuns
{
  public:
    explicit TraceRuns(QPainter& p) : p_(p) {}
    ~TraceRuns() { flush(); }

    void segment(const QPointF& from, const QPointF& to, bool alarm)
    {
        if (run_.isEmpty() || alarm != alarm_ || run_.last() != from) {
            flush();
            alarm_ = alarm;
            run_.append(from);
        }
        run_.append(to);
    }

  private:
    QPainter& p_;
    QPolygonF run_;
    bool alarm_ = false;

    void flush()
    {
        if (run_.size() >= 2) {
            p_.setPen(QPen(alarm_ ? TimeChart::AlarmColor : TimeChart::TraceColor, 1));
            p_.drawPolyline(run_);
        }
        run_.clear();
    }
};

} // namespace

TimeChart::TimeChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void TimeChart::setSuppressPaint(bool suppress)
{
    suppress_ = suppress;
    if (!suppress_)
        update();
}

void TimeChart::refresh()
{
    if (!suppress_)
        update();
}

QRectF TimeChart::plotArea() const
{
    return QRectF(kScaleWidth, kMarginTop, std::max(1.0, width() - kScaleWidth - kMarginRight),
                  std::max(1.0, height() - kMarginTop - kMarginBottom));
}

double TimeChart::pixelX(double t) const
{
    return PixelMap(plotArea(), model_).x(t);
}

double TimeChart::pixelY(double v) const
{
    return PixelMap(plotArea(), model_).y(v);
}

double TimeChart::timeAtPixel(double x) const
{
    const QRectF area = plotArea();
    return model_.timeAtFraction((x - area.left()) / area.width());
}

void TimeChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    render(p);
}

void TimeChart::render(QPainter& p) const
{
    const QRectF area = plotArea();
    drawScaleImage(p, area);
    drawTimeGrid(p, area);
    p.save();
    p.setClipRect(area);
    drawTrace(p, area);
    if (const auto x = model_.crossHair()) {
        p.setPen(QPen(AlarmColor, 1));
        const double px = pixelX(*x);
        p.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
    p.restore();
    drawFrame(p, area);
    drawLabels(p);
}

const QImage& TimeChart::scaleImage(const QRectF& area) const
{
    const ScaleKey key{size(),          model_.rangeYLow(), model_.rangeYHigh(),
                       model_.gridDy(), model_.decPlaces(), valueGrid_};
    const qreal ratio = devicePixelRatioF();
    if (key == scaleKey_ && !scaleImage_.isNull() && scaleImage_.devicePixelRatio() == ratio)
        return scaleImage_;
    scaleKey_ = key;
    scaleImage_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    scaleImage_.setDevicePixelRatio(ratio);
    scaleImage_.fill(Qt::black);
    {
        QPainter p(&scaleImage_);
        drawValueScale(p, area);
    }
    findScaleRows();
    return scaleImage_;
}

// The rows right of the value scale that hold anything but black: the grid lines.
void TimeChart::findScaleRows() const
{
    scaleRows_.clear();
    const int left = std::min(static_cast<int>(kScaleWidth), scaleImage_.width());
    for (int y = 0; y < scaleImage_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scaleImage_.constScanLine(y));
        if (std::any_of(row + left, row + scaleImage_.width(), [](QRgb c) { return (c & 0x00FFFFFFu) != 0; }))
            scaleRows_.push_back(y);
    }
}

// The cached scale is black but for the value scale on its left and the grid rows: on a plain pixel
// grid those are copied and the rest filled, rather than the whole image copied on every paint.
void TimeChart::drawScaleImage(QPainter& p, const QRectF& area) const
{
    const QImage& image = scaleImage(area);
    if (!PixelGrid::plain(p) || image.devicePixelRatio() != 1) {
        p.drawImage(QPointF(0, 0), image);
        return;
    }
    const int left = std::min(static_cast<int>(kScaleWidth), image.width());
    const int right = image.width() - left;
    p.drawImage(QPoint(0, 0), image, QRect(0, 0, left, image.height()));
    p.fillRect(QRect(left, 0, right, image.height()), Qt::black);
    for (int y : scaleRows_)
        p.drawImage(QPoint(left, y), image, QRect(left, y, right, 1));
}

void TimeChart::drawValueScale(QPainter& p, const QRectF& area) const
{
    const double low = model_.rangeYLow();
    const double span = model_.rangeYHigh() - low;
    // Each line is labelled with its own value; without lines the scale shows the range's ends.
    std::vector<double> values = span > 0 ? model_.gridLines(kMaxGridLines) : std::vector<double>{};
    const bool stepped = !values.empty();
    if (!stepped)
        values = {low, span > 0 ? model_.rangeYHigh() : low + 1};
    p.setFont(QFont(QStringLiteral("Arial"), 7));
    // In a low chart the numbers would run into each other: a number comes only where it clears the last.
    const double room = QFontMetricsF(p.font()).height();
    double lastY = std::numeric_limits<double>::infinity();
    const int places = std::clamp(model_.decPlaces(), 0, 6);
    for (double v : values) {
        const double y = pixelY(v);
        if (valueGrid_ && stepped) {
            p.setPen(QPen(kGridColor, 1, Qt::DotLine));
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        if (lastY - y < room)
            continue;
        lastY = y;
        p.setPen(Qt::white);
        p.drawText(QRectF(0, y - 7, kScaleWidth - 3, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(NumberText::fixed(v, 15, places)));
    }
}

void TimeChart::drawTimeGrid(QPainter& p, const QRectF& area) const
{
    const double a = std::min(model_.rangeXLow(), model_.rangeXHigh());
    const double b = std::max(model_.rangeXLow(), model_.rangeXHigh());
    if (!timeGrid_ || !(b > a) || (b - a) / kTimeGridStep > kMaxGridLines)
        return;
    // On a plain pixel grid every line is the same dotted column, copied into place: stroking a dotted
    // line costs many times more.
    const bool copied = PixelGrid::plain(p);
    p.setPen(QPen(kGridColor, 1, Qt::DotLine));
    for (double t = std::ceil(a / kTimeGridStep) * kTimeGridStep; t <= b; t += kTimeGridStep) {
        const double x = pixelX(t);
        if (copied)
            p.drawImage(QPointF(std::floor(x), 0), gridColumn(area));
        else
            p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}

// One line of the time grid, drawn at the left of a one pixel wide image as high as the chart.
const QImage& TimeChart::gridColumn(const QRectF& area) const
{
    if (gridColumn_.height() == height() && gridColumnArea_ == area)
        return gridColumn_;
    gridColumnArea_ = area;
    gridColumn_ = QImage(1, height(), QImage::Format_ARGB32_Premultiplied);
    gridColumn_.fill(Qt::transparent);
    QPainter p(&gridColumn_);
    p.setPen(QPen(kGridColor, 1, Qt::DotLine));
    p.drawLine(QPointF(0.25, area.top()), QPointF(0.25, area.bottom()));
    return gridColumn_;
}

// The pixels a one-pixel outline of the area covers, filled: far cheaper than stroking it.
void TimeChart::drawFrame(QPainter& p, const QRectF& area) const
{
    const QColor frame(128, 128, 128);
    const QRect r = area.toRect();
    p.fillRect(QRect(r.left(), r.top(), r.width() + 1, 1), frame);
    p.fillRect(QRect(r.left(), r.top() + r.height(), r.width() + 1, 1), frame);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() + 1), frame);
    p.fillRect(QRect(r.left() + r.width(), r.top(), 1, r.height() + 1), frame);
}

// The points whose lines or marks can show in the area: in a chart fed in time order, those from the
// last one before the window to the first one past it, found without a walk over every point held; a
// chart that keeps many points behind its window then draws in the time of the points it shows. The
// window is widened by a few pixels, so that what is left out lies wholly outside whatever the rounding.
std::pair<int, int> TimeChart::pointsAbout(const QRectF& area) const
{
    const int n = model_.pointCount();
    const double span = model_.rangeXHigh() - model_.rangeXLow();
    if (!model_.inTimeOrder() || span == 0 || !std::isfinite(span))
        return {0, n};
    const double reach = (kTraceReach + 2) / area.width();
    const double a = model_.timeAtFraction(-reach);
    const double b = model_.timeAtFraction(1 + reach);
    const int first = model_.firstReaching(std::min(a, b));
    const int past = model_.firstPast(std::max(a, b));
    return {std::max(first - 1, 0), std::min(past + 1, n)};
}

void TimeChart::drawTrace(QPainter& p, const QRectF& area) const
{
    const int n = model_.pointCount();
    if (n == 0)
        return;
    const PixelMap map(area, model_);
    // A segment wholly left or right of the plot area draws nothing: the oldest points mostly lie past it.
    const double left = area.left() - kTraceReach;
    const double right = area.right() + kTraceReach;
    const auto seen = [&](const QPointF& a, const QPointF& b) {
        return std::max(a.x(), b.x()) >= left && std::min(a.x(), b.x()) <= right;
    };
    std::vector<QRect> marks[2];
    {
        TraceRuns runs(p);
        const bool step = model_.trace() == ChartModel::Trace::Step;
        QPointF previous;
        const auto [from, to] = pointsAbout(area);
        for (int i = from; i < to; ++i) {
            const ChartPoint& pt = model_.point(i);
            const QPointF at(map.x(pt.X), map.y(pt.Y));
            // A point that starts a new run (no data before it) shows its mark alone.
            const bool joined = !pt.Break;
            if (step && joined) {
                const QPointF back(map.x(pt.BackX), at.y());
                if (i > from && seen(previous, back))
                    runs.segment(previous, back, pt.Alarm);
                if (seen(back, at))
                    runs.segment(back, at, pt.Alarm);
            } else if (joined && i > from && seen(previous, at)) {
                runs.segment(previous, at, pt.Alarm);
            }
            previous = at;
            if (at.x() >= left && at.x() <= right)
                marks[pt.Alarm ? 1 : 0].push_back(markAt(at));
        }
    }
    // A mark is the square a three-pixel point covers, filled rather than stroked.
    p.setPen(Qt::NoPen);
    for (int c = 0; c < 2; ++c) {
        p.setBrush(c ? AlarmColor : TraceColor);
        p.drawRects(marks[c].data(), static_cast<int>(marks[c].size()));
    }
    p.setBrush(Qt::NoBrush);
}

// A label keeps inside the chart, moving in from a near edge; one that would then lie over a label
// drawn before it is left out.
void TimeChart::drawLabels(QPainter& p) const
{
    std::vector<QRectF> drawn;
    for (const TextLabel& label : labels_) {
        if (!label.Visible || label.Caption.isEmpty())
            continue;
        // Laid out and drawn once per caption and font: doing either again on every paint costs more
        // than copying it.
        TextImage& laid = laidOut_[static_cast<size_t>(&label - labels_.data())];
        laid.setFont(label.Font);
        laid.setText(label.Caption);
        const QSizeF size = laid.text().box();
        const double x =
            std::max(0.0, std::min(label.AlignRight ? label.Pos.x() - size.width() : label.Pos.x(),
                                   width() - size.width()));
        const double y = std::max(0.0, std::min(label.Pos.y(), height() - size.height()));
        const QRectF box(QPointF(x, y), size);
        if (std::any_of(drawn.begin(), drawn.end(), [&](const QRectF& r) { return r.intersects(box); }))
            continue;
        drawn.push_back(box);
        laid.draw(p, box.topLeft(), label.Color);
    }
}

void TimeChart::mousePressEvent(QMouseEvent* event)
{
    mousePosX_ = timeAtPixel(event->position().x());
    if (mouseAction_ == MouseAction::PanHoriz && event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragLastX_ = event->position().x();
    }
    emit mouseDown(event->button());
}

void TimeChart::mouseMoveEvent(QMouseEvent* event)
{
    mousePosX_ = timeAtPixel(event->position().x());
    if (!dragging_)
        return;
    const double dx = event->position().x() - dragLastX_;
    dragLastX_ = event->position().x();
    model_.shiftX(-dx / plotArea().width() * (model_.rangeXHigh() - model_.rangeXLow()));
    update();
}

void TimeChart::mouseReleaseEvent(QMouseEvent* event)
{
    mousePosX_ = timeAtPixel(event->position().x());
    dragging_ = false;
    emit mouseUp(event->button());
}

void TimeChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
