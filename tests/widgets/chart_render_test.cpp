#include "widgets/BarGauge.h"
#include "widgets/TimeChart.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QColor pixelAt(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

// A 400 x 100 chart showing 10 s, newest at the left, values 0..100 without grid lines.
class TimeChartRender : public ::testing::Test
{
  protected:
    TimeChart chart;

    void SetUp() override
    {
        chart.resize(400, 100);
        chart.setTimeGrid(false);
        chart.setValueGrid(false);
        chart.model().setRangeX(10, 0);
        chart.model().setRangeY(0, 100);
    }
    QImage image() { return chart.grab().toImage(); }
    void feed(ChartModel::Trace trace, std::initializer_list<std::pair<double, bool>> values, double from = 1)
    {
        chart.model().setTrace(trace);
        double x = from;
        chart.model().startTrace(x, values.begin()->first);
        for (const auto& [v, alarm] : values) {
            chart.model().addPoint(ChartPoint{x, v, x - 1, alarm});
            x += 1;
        }
    }
};

TEST_F(TimeChartRender, NumberTraceJoinsItsPointsNewestAtTheLeft)
{
    feed(ChartModel::Trace::Number, {{20, false}, {20, false}, {80, false}}); // at 1, 2, 3 s
    const QImage img = image();
    // Between 1 s and 2 s the trace runs flat at 20; 3 s is left of 2 s.
    EXPECT_LT(chart.pixelX(3), chart.pixelX(1));
    EXPECT_EQ(pixelAt(img, chart.pixelX(1.5), chart.pixelY(20)), TimeChart::TraceColor);
    EXPECT_EQ(pixelAt(img, chart.pixelX(3), chart.pixelY(80)), TimeChart::TraceColor); // mark
    EXPECT_EQ(pixelAt(img, chart.pixelX(1.5), chart.pixelY(60)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(img, chart.pixelX(6), chart.pixelY(20)), QColor(Qt::black));
}

TEST_F(TimeChartRender, PointsInAlarmAreRed)
{
    feed(ChartModel::Trace::Number, {{50, false}, {50, true}, {50, true}});
    const QImage img = image();
    EXPECT_EQ(pixelAt(img, chart.pixelX(1), chart.pixelY(50)), TimeChart::TraceColor);
    EXPECT_EQ(pixelAt(img, chart.pixelX(2.5), chart.pixelY(50)), TimeChart::AlarmColor);
    EXPECT_EQ(pixelAt(img, chart.pixelX(3), chart.pixelY(50)), TimeChart::AlarmColor);
}

TEST_F(TimeChartRender, StepTraceDrawsItsEdgeAtThePreviousPoint)
{
    feed(ChartModel::Trace::Step, {{0, false}, {100, false}}, 4); // off at 4 s, on at 5 s
    chart.model().setRangeY(-10, 110);
    const QImage img = image();
    // Vertical edge at 4 s, then a run at 100 to 5 s; nothing diagonal.
    EXPECT_EQ(pixelAt(img, chart.pixelX(4), chart.pixelY(50)), TimeChart::TraceColor);
    EXPECT_EQ(pixelAt(img, chart.pixelX(4.5), chart.pixelY(100)), TimeChart::TraceColor);
    EXPECT_EQ(pixelAt(img, chart.pixelX(4.5), chart.pixelY(50)), QColor(Qt::black));
}

// Across a break (a lost link from 2 s to 6 s) nothing is drawn, neither a line nor a step's edge and run;
// each run keeps its own lines, and the first point after the break shows its mark.
TEST_F(TimeChartRender, NothingJoinsTheTraceAcrossABreak)
{
    for (ChartModel::Trace trace : {ChartModel::Trace::Number, ChartModel::Trace::Step}) {
        SCOPED_TRACE(trace == ChartModel::Trace::Step ? "step" : "number");
        chart.model().setTrace(trace);
        chart.model().startTrace(1, 25);
        chart.model().addPoint(ChartPoint{1, 25, 0, false});
        chart.model().addPoint(ChartPoint{2, 25, 1, false});
        chart.model().breakTrace();
        chart.model().addPoint(ChartPoint{6, 75, 2, false});
        chart.model().addPoint(ChartPoint{7, 75, 6, false});
        const QImage img = image();
        EXPECT_EQ(pixelAt(img, chart.pixelX(1.5), chart.pixelY(25)), TimeChart::TraceColor);
        EXPECT_EQ(pixelAt(img, chart.pixelX(6.5), chart.pixelY(75)), TimeChart::TraceColor);
        EXPECT_EQ(pixelAt(img, chart.pixelX(6), chart.pixelY(75)), TimeChart::TraceColor);
        int lit = 0;
        for (int x = static_cast<int>(chart.pixelX(5.5)); x <= static_cast<int>(chart.pixelX(2.5)); ++x)
            for (int y = 0; y < img.height(); ++y)
                lit += img.pixelColor(x, y) == TimeChart::TraceColor ? 1 : 0;
        EXPECT_EQ(lit, 0);
        // Nor the step's edge at the last point before the break.
        EXPECT_EQ(pixelAt(img, chart.pixelX(2), chart.pixelY(50)), QColor(Qt::black));
    }
}

TEST_F(TimeChartRender, CursorLineAndLabels)
{
    chart.model().setCrossHair(7);
    TimeChart::TextLabel& l = chart.label(2);
    l.Visible = true;
    l.AlignRight = true;
    l.Pos = QPointF(390, 10);
    l.Caption = QStringLiteral("WWWW");
    l.Font = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    l.Color = Qt::white;
    const QImage img = image();
    EXPECT_EQ(pixelAt(img, chart.pixelX(7), 50), TimeChart::AlarmColor);
    int white = 0;
    for (int x = 300; x < 400; ++x)
        for (int y = 10; y < 35; ++y)
            white += img.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 20);
    l.Visible = false;
    const QImage hidden = image();
    white = 0;
    for (int x = 300; x < 400; ++x)
        for (int y = 10; y < 35; ++y)
            white += hidden.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_EQ(white, 0);
}

TEST_F(TimeChartRender, ZeroRangesStillDraw)
{
    chart.model().setRangeY(5, 5);
    chart.model().setGridDy(0);
    chart.setValueGrid(true);
    chart.model().setRangeX(3, 3);
    feed(ChartModel::Trace::Number, {{5.5, false}, {5.5, false}}, 3);
    const QImage img = image();
    // Both ranges are empty: every time maps to the left border, the values to a unit range.
    EXPECT_DOUBLE_EQ(chart.pixelY(5.5), chart.plotArea().center().y());
    EXPECT_EQ(pixelAt(img, chart.plotArea().left() + 1, chart.pixelY(5.5)), TimeChart::TraceColor);
}

// What a chart keeps drawn between paints (the value scale and grid, the time grid's dotted line) must
// follow a new size, range or window: a chart painted before looks exactly as one painted only now.
TEST_F(TimeChartRender, KeptLayersFollowSizeRangeAndWindow)
{
    chart.setTimeGrid(true);
    chart.setValueGrid(true);
    chart.model().setGridDy(20);
    feed(ChartModel::Trace::Number, {{10, false}, {90, false}, {40, true}, {60, false}});
    const std::function<void(TimeChart&)> changes[] = {
        [](TimeChart& c) { c.resize(300, 160); },
        [](TimeChart& c) { c.model().setRangeY(-50, 150); },
        [](TimeChart& c) { c.model().setRangeX(7.3, -4.1); },
        [](TimeChart& c) { c.setValueGrid(false); },
    };
    for (const auto& change : changes) {
        image(); // painted once as it was
        change(chart);
        TimeChart fresh;
        fresh.resize(chart.size());
        fresh.setTimeGrid(true);
        fresh.setValueGrid(chart.valueGrid());
        fresh.model() = chart.model();
        EXPECT_EQ(image(), fresh.grab().toImage());
    }
}

// A chart fed in time order draws only the points about its window; it must look exactly as one that
// walks every point it holds (here made to by two first points out of time order, far outside the window):
// the lines that cross the window's edges, the marks at them, the alarm colours and the step edges too.
TEST_F(TimeChartRender, ManyPointsOutsideTheWindowDrawAsAWalkOverAll)
{
    struct Case
    {
        ChartModel::Trace trace;
        double low, high; // the window
    };
    const Case cases[] = {
        // Points every third of a second, the window's edges half-way between two: the lines that cross
        // them show for some pixels.
        {ChartModel::Trace::Number, 1000.5, 990.5}, // the newest at the left, older points behind
        {ChartModel::Trace::Step, 1000.5, 990.5},
        {ChartModel::Trace::Number, 503.5, 493.5}, // panned back: points on both sides
        {ChartModel::Trace::Step, 493.5, 503.5},   // the newest at the right
        {ChartModel::Trace::Number, 5000, 4990},   // past every point
    };
    for (const Case& c : cases) {
        TimeChart walked;
        walked.resize(chart.size());
        walked.setTimeGrid(false);
        walked.setValueGrid(false);
        for (TimeChart* t : {&chart, &walked}) {
            ChartModel& m = t->model();
            m.setPointLimit(4000);
            m.setTrace(c.trace);
            m.setRangeX(c.low, c.high);
            m.setRangeY(0, 100);
            m.startTrace(0, 50);
            if (t == &walked) { // back in time, far before the window
                m.addPoint(ChartPoint{-1e9 + 1, 50, -1e9 + 1, false});
                m.addPoint(ChartPoint{-1e9, 50, -1e9, false});
            }
            for (int i = 0; i < 3000; ++i) {
                const double x = i / 3.0;
                m.addPoint(ChartPoint{x, 50 + 45 * std::sin(i * 0.7), x - 1 / 3.0, i % 11 < 3});
            }
        }
        ASSERT_TRUE(chart.model().inTimeOrder());
        ASSERT_FALSE(walked.model().inTimeOrder());
        EXPECT_EQ(image(), walked.grab().toImage()) << c.low << " .. " << c.high;
    }
}

// A signed chart has its zero line; no line stands at the lowest value plus a step.
TEST_F(TimeChartRender, SignedChartHasItsZeroLine)
{
    chart.setValueGrid(true);
    chart.model().setRangeY(-36, 36);
    chart.model().setGridDy(10);
    const QImage img = image();
    // The pixels of a line at the value's height (the row above or below it, as the line rounds).
    const auto gridPixels = [&](double v) {
        const int at = static_cast<int>(std::lround(chart.pixelY(v)));
        int most = 0;
        for (int y = at - 1; y <= at + 1; ++y) {
            int n = 0;
            for (int x = static_cast<int>(chart.plotArea().left()) + 2; x < chart.plotArea().right() - 2; ++x)
                n += img.pixelColor(x, y) != QColor(Qt::black);
            most = std::max(most, n);
        }
        return most;
    };
    EXPECT_GT(gridPixels(0), 20);
    EXPECT_GT(gridPixels(-30), 20);
    EXPECT_EQ(gridPixels(-26), 0); // where the line above the lowest value stood
    EXPECT_EQ(gridPixels(24), 0);
}

TEST_F(TimeChartRender, DragMovesTheWindowOnlyWhenPanning)
{
    QSignalSpy down(&chart, &TimeChart::mouseDown);
    QSignalSpy up(&chart, &TimeChart::mouseUp);
    const QRectF area = chart.plotArea();
    const QPoint from(static_cast<int>(area.center().x()), 50);
    const QPoint to = from + QPoint(static_cast<int>(area.width() / 10), 0); // 1 s to the right
    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    EXPECT_DOUBLE_EQ(chart.model().rangeXLow(), 10);
    chart.setMouseAction(TimeChart::MouseAction::PanHoriz);
    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    // Dragging the content to the right shows later times at the left border.
    EXPECT_NEAR(chart.model().rangeXLow(), 11, 0.05);
    EXPECT_NEAR(chart.model().rangeXHigh(), 1, 0.05);
    EXPECT_EQ(down.count(), 2);
    ASSERT_EQ(up.count(), 2);
    EXPECT_EQ(up.last().at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QTest::mousePress(&chart, Qt::RightButton, {}, QPoint(static_cast<int>(chart.pixelX(4)), 50));
    EXPECT_NEAR(chart.mousePosX(), 4, 0.05);
}

TEST(BarGaugeRender, FillsItsShareFromTheLeft)
{
    BarGauge gauge;
    gauge.resize(200, 20);
    gauge.setMaxValue(1200);
    gauge.setMinValue(-400);
    gauge.setProgress(400);
    QImage img = gauge.grab().toImage();
    EXPECT_EQ(img.pixelColor(50, 10), gauge.barColor());
    EXPECT_EQ(img.pixelColor(150, 10), QColor(Qt::black));
    gauge.setMinValue(1200); // no width left: empty
    img = gauge.grab().toImage();
    EXPECT_EQ(img.pixelColor(50, 10), QColor(Qt::black));
}

} // namespace

namespace {

// The scale and its grid are copied only where they are not black and the rest is filled: the chart looks
// exactly as when its whole cached scale is copied, which a painter that is moved still does.
TEST_F(TimeChartRender, TheScaleCopiedInPartsLooksAsCopiedWhole)
{
    chart.resize(614, 90);
    chart.setValueGrid(true);
    chart.model().setRangeY(-36, 36);
    chart.model().setGridDy(10);
    chart.model().setDecPlaces(1);
    feed(ChartModel::Trace::Number, {{10, false}, {-30, false}, {35, true}, {0, false}});

    QImage moved(chart.size() + QSize(8, 8), QImage::Format_RGB32);
    moved.fill(Qt::blue);
    {
        QPainter p(&moved);
        p.translate(8, 8);
        chart.render(p);
    }
    EXPECT_EQ(image(), moved.copy(QRect(QPoint(8, 8), chart.size())));
}

} // namespace
