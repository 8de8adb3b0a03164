#pragma once

#include "widgets/ChartModel.h"
#include "widgets/TextImage.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QPainter;

// A scrolling time chart drawn from a ChartModel: black plot area in a grey frame, value scale on the
// left in white, dotted grid, the trace with a mark at every point in each point's colour (lime, or red
// for a point in alarm) and no line into a point that starts a new run, a red cursor line and up to three
// text labels placed in widget pixels.
// While the mouse action is PanHoriz a drag with the left button moves the time window.
class TimeChart : public QWidget
{
    Q_OBJECT
  public:
    enum class MouseAction { None, PanHoriz };

    struct TextLabel
    {
        bool Visible = false;
        QPointF Pos; // left end (left-aligned) or right end (right-aligned) of the text
        bool AlignRight = false;
        QString Caption;
        QFont Font;
        QColor Color{192, 192, 192};
    };

    static const QColor TraceColor; // lime
    static const QColor AlarmColor; // red

    explicit TimeChart(QWidget* parent = nullptr);

    ChartModel& model() { return model_; }
    const ChartModel& model() const { return model_; }

    // Labels 1..3.
    TextLabel& label(int n) { return labels_[static_cast<size_t>(n - 1)]; }
    const TextLabel& label(int n) const { return labels_[static_cast<size_t>(n - 1)]; }

    void setTimeGrid(bool on) { timeGrid_ = on; }
    void setValueGrid(bool on) { valueGrid_ = on; }
    bool valueGrid() const { return valueGrid_; }

    // While suppressed, changes do not schedule a repaint; releasing schedules one.
    void setSuppressPaint(bool suppress);
    bool paintSuppressed() const { return suppress_; }
    // Schedules a repaint unless painting is suppressed.
    void refresh();

    void setMouseAction(MouseAction action) { mouseAction_ = action; }
    MouseAction mouseAction() const { return mouseAction_; }
    // Chart time under the mouse at its last press, move or release over the chart.
    double mousePosX() const { return mousePosX_; }

    // Plot area inside the widget and the pixel of a chart time / value in it.
    QRectF plotArea() const;
    double pixelX(double t) const;
    double pixelY(double v) const;
    double timeAtPixel(double x) const;

    void render(QPainter& painter) const;

  signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    ChartModel model_;
    std::array<TextLabel, 3> labels_;
    bool timeGrid_ = true;
    bool valueGrid_ = true;
    bool suppress_ = false;
    MouseAction mouseAction_ = MouseAction::None;
    double mousePosX_ = 0;
    bool dragging_ = false;
    double dragLastX_ = 0;

    // The background, the value grid and the value scale change only with the size and the vertical
    // range, so they are drawn once into an image and copied on every paint.
    struct ScaleKey
    {
        QSize size;
        double low = 0, high = 0, step = 0;
        int places = 0;
        bool grid = false;
        bool operator==(const ScaleKey&) const = default;
    };
    class PixelMap;
    mutable std::array<TextImage, 3> laidOut_;
    mutable QImage scaleImage_;
    mutable ScaleKey scaleKey_;
    mutable std::vector<int> scaleRows_; // rows of the image with grid lines right of the value scale
    mutable QImage gridColumn_;
    mutable QRectF gridColumnArea_;

    const QImage& scaleImage(const QRectF& area) const;
    void findScaleRows() const;
    void drawScaleImage(QPainter& p, const QRectF& area) const;
    void drawValueScale(QPainter& p, const QRectF& area) const;
    void drawTimeGrid(QPainter& p, const QRectF& area) const;
    const QImage& gridColumn(const QRectF& area) const;
    void drawFrame(QPainter& p, const QRectF& area) const;
    std::pair<int, int> pointsAbout(const QRectF& area) const;
    void drawTrace(QPainter& p, const QRectF& area) const;
    void drawLabels(QPainter& p) const;
};
