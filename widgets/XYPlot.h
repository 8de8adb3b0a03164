#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <deque>

// A plot of one value against another: points drawn joined in ascending x, fixed axis ranges with a
// grid step, black background, white axis labels. At most MaxPoints are kept; the oldest go first.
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
    int count() const { return static_cast<int>(points_.size()); }
    QPointF point(int i) const { return points_[static_cast<size_t>(i)]; }

    QColor lineColor() const { return lineColor_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Axis
    {
        double min = 0, max = 1, step = 0;
    };
    Axis x_, y_;
    std::deque<QPointF> points_;
    QColor lineColor_{0, 255, 64};

    static Axis axis(double min, double max, double step);
};
