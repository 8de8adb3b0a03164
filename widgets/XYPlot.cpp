#include "widgets/XYPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace {

constexpr int kMarginLeft = 44;
constexpr int kMarginBottom = 20;
constexpr int kMarginTop = 8;
constexpr int kMarginRight = 10;
constexpr int kMaxGridLines = 50;

QString label(double v)
{
    return QString::number(v, 'g', 6).replace(u'.', u',');
}

} // namespace

XYPlot::XYPlot(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setMinimumSize(120, 90);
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
    update();
}

void XYPlot::setAxisY(double min, double max, double step)
{
    y_ = axis(min, max, step);
    update();
}

void XYPlot::clear()
{
    points_.clear();
    update();
}

void XYPlot::addPoint(double x, double y)
{
    points_.emplace_back(x, y);
    if (points_.size() > MaxPoints)
        points_.pop_front();
    update();
}

void XYPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRectF area(kMarginLeft, kMarginTop, std::max(1, width() - kMarginLeft - kMarginRight),
                      std::max(1, height() - kMarginTop - kMarginBottom));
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

    if (points_.empty())
        return;
    std::vector<QPointF> sorted(points_.begin(), points_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    QPainterPath path(QPointF(px(sorted.front().x()), py(sorted.front().y())));
    for (const QPointF& pt : sorted)
        path.lineTo(px(pt.x()), py(pt.y()));
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lineColor_, 2));
    p.drawPath(path);
}
