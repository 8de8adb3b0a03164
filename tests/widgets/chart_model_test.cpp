#include "widgets/ChartClock.h"
#include "widgets/ChartModel.h"
#include "widgets/GaugeModel.h"
#include "widgets/RingBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

ChartPoint at(double x, double y = 0)
{
    return ChartPoint{x, y, x - 0.2, false};
}

// A trace as the engine window feeds it: the start at the first point, then a point every 0.25 s.
ChartModel fedChart(ChartModel::Trace trace, int limit, int points)
{
    ChartModel chart(limit);
    chart.setTrace(trace);
    chart.startTrace(0.25, 1);
    for (int i = 1; i <= points; ++i)
        chart.addPoint(at(0.25 * i, i));
    return chart;
}

TEST(RingBufferTest, KeepsTheNewestInOrder)
{
    RingBuffer<int> ring(3);
    for (int v : {1, 2, 3, 4, 5})
        ring.push(v);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0], 3);
    EXPECT_EQ(ring[2], 5);
    EXPECT_EQ(ring.newest(), 5);
    ring.popOldest();
    EXPECT_EQ(ring[0], 4);
    ring.push(6);
    ring.push(7);
    EXPECT_EQ(ring[0], 5);
    EXPECT_EQ(ring.newest(), 7);
    RingBuffer<int> none(0);
    none.push(9);
    EXPECT_EQ(none.newest(), 9);
}

TEST(ChartModelTest, ItemCountsFollowTheTraceShape)
{
    const ChartModel number = fedChart(ChartModel::Trace::Number, 300, 5);
    EXPECT_EQ(number.itemCount(), 11);
    const ChartModel step = fedChart(ChartModel::Trace::Step, 300, 5);
    EXPECT_EQ(step.itemCount(), 16);
    ChartModel empty;
    EXPECT_EQ(empty.itemCount(), 0);
}

TEST(ChartModelTest, AFullChartDropsItsOldestPointAndKeepsItsStart)
{
    struct Case
    {
        ChartModel::Trace trace;
        int limit;
        int perPoint;
    };
    for (const Case& c : {Case{ChartModel::Trace::Number, 300, 2}, Case{ChartModel::Trace::Step, 300, 3},
                          Case{ChartModel::Trace::Number, 6000, 2}, Case{ChartModel::Trace::Step, 2, 3}}) {
        ChartModel chart = fedChart(c.trace, c.limit, c.limit - 1);
        EXPECT_EQ(chart.itemCount(), 1 + c.perPoint * (c.limit - 1));
        EXPECT_DOUBLE_EQ(chart.point(0).X, 0.25);
        chart.addPoint(at(0.25 * c.limit, 7));
        EXPECT_EQ(chart.pointCount(), c.limit - 1) << c.limit;
        EXPECT_EQ(chart.itemCount(), 1 + c.perPoint * (c.limit - 1));
        EXPECT_DOUBLE_EQ(chart.point(0).X, 0.5);
        EXPECT_DOUBLE_EQ(chart.newest().Y, 7);
        EXPECT_TRUE(chart.hasStart());
        EXPECT_DOUBLE_EQ(chart.startX(), 0.25);
    }
}

// A lower item limit trims the oldest points at once, without emptying the chart, and holds after every
// new point; lifting it lets the chart fill up to its point limit again.
TEST(ChartModelTest, ItemLimitTrimsTheOldestAndKeepsTheNewest)
{
    ChartModel chart = fedChart(ChartModel::Trace::Number, 495, 300);
    ASSERT_EQ(chart.itemCount(), 601);
    chart.setItemLimit(220);
    EXPECT_EQ(chart.itemCount(), 219);
    EXPECT_EQ(chart.pointCount(), 109);
    EXPECT_DOUBLE_EQ(chart.newest().Y, 300);
    EXPECT_DOUBLE_EQ(chart.point(0).Y, 192);
    EXPECT_TRUE(chart.hasStart());
    chart.addPoint(at(100, 301));
    EXPECT_EQ(chart.itemCount(), 219);
    EXPECT_DOUBLE_EQ(chart.point(0).Y, 193);

    chart.setItemLimit(0);
    for (int i = 0; i < 1000; ++i)
        chart.addPoint(at(200 + i, i));
    EXPECT_EQ(chart.itemCount(), 1 + 2 * 494);
}

TEST(ChartModelTest, PointLimitHasAFloor)
{
    ChartModel chart(-5);
    EXPECT_EQ(chart.pointLimit(), 2);
    chart.startTrace(0, 0);
    for (int i = 0; i < 10; ++i)
        chart.addPoint(at(i));
    EXPECT_EQ(chart.pointCount(), 1);
    EXPECT_DOUBLE_EQ(chart.newest().X, 9);
}

TEST(ChartModelTest, NewestTimeSitsAtTheLeftBorder)
{
    ChartModel chart;
    chart.setRangeX(10, -10); // newest at the left
    EXPECT_DOUBLE_EQ(chart.xFraction(10), 0.0);
    EXPECT_DOUBLE_EQ(chart.xFraction(-10), 1.0);
    EXPECT_DOUBLE_EQ(chart.xFraction(5), 0.25);
    EXPECT_DOUBLE_EQ(chart.timeAtFraction(0.25), 5);
    chart.shiftX(0.2);
    EXPECT_DOUBLE_EQ(chart.rangeXLow(), 10.2);
    EXPECT_DOUBLE_EQ(chart.rangeXHigh(), -9.8);
}

TEST(ChartModelTest, ZeroRangesNeverDivideByZero)
{
    ChartModel chart;
    chart.setRangeX(3, 3);
    EXPECT_DOUBLE_EQ(chart.xFraction(100), 0.0);
    chart.setRangeY(5, 5);
    EXPECT_DOUBLE_EQ(chart.yFraction(5.5), 0.5);
    chart.setRangeY(5, -5); // upside down: drawn as 5 .. 6
    EXPECT_DOUBLE_EQ(chart.yFraction(6), 1.0);
    chart.setRangeY(0, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isfinite(chart.yFraction(1)));
}

// Grid lines stand at the multiples of the step inside the range, whatever the range's ends: a two-state
// chart has its lines at 0 and 1, a signed one its zero line.
TEST(ChartModelTest, GridLinesStandAtMultiplesOfTheStep)
{
    struct Case
    {
        double Low, High, Step;
        std::vector<double> Lines;
    };
    const Case cases[] = {
        {-0.1, 1.1, 1, {0, 1}},
        {-36, 36, 10, {-30, -20, -10, 0, 10, 20, 30}},
        {-2.6, 2.6, 1, {-2, -1, 0, 1, 2}},
        {0, 36, 10, {0, 10, 20, 30}},
        {0, 256, 50, {0, 50, 100, 150, 200, 250}},
        {0, 0.3, 0.1, {0, 0.1, 0.2, 0.3}},
        {12, 18, 2.5, {12.5, 15, 17.5}},
        {0.2, 0.8, 1, {}},
        {0, 100, 0, {}},
        {0, 100, -5, {}},
        {0, 1000, 1, {}}, // more lines than the chart draws
    };
    for (const Case& c : cases) {
        ChartModel chart;
        chart.setRangeY(c.Low, c.High);
        chart.setGridDy(c.Step);
        const std::vector<double> lines = chart.gridLines(200);
        ASSERT_EQ(lines.size(), c.Lines.size()) << c.Low << ".." << c.High << " step " << c.Step;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i], c.Lines[i], 1e-12) << c.Low << ".." << c.High << " line " << i;
    }
}

TEST(ChartModelTest, NearestPointWalksFromTheOldest)
{
    // Points at 0.25, 0.5, ... 2.5; the trace started at 0.25.
    const ChartModel chart = fedChart(ChartModel::Trace::Number, 300, 10);
    struct Case
    {
        double x;
        int index;
    };
    const Case cases[] = {
        {0.51, 2},  {0.62, 2}, {0.63, 3}, // the nearer one
        {0.625, 3},                       // half-way: the newer one
        {0.1, 1},                         // before the start
        {0.3, 1},   {2.5, 10}, {9.0, 10}, // past the newest: the newest
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.nearestPoint(c.x), c.index) << c.x;
    EXPECT_FALSE(chart.nearestPoint(0.25).has_value()); // exactly the start: no change
    EXPECT_FALSE(ChartModel().nearestPoint(1).has_value());
}

TEST(ChartModelTest, NearestPointCountsFromTheOldestPointHeld)
{
    ChartModel chart = fedChart(ChartModel::Trace::Step, 5, 4); // 0.25 .. 1.0
    chart.addPoint(at(1.25));
    chart.addPoint(at(1.5)); // 0.75 .. 1.5 held
    ASSERT_EQ(chart.pointCount(), 4);
    EXPECT_EQ(chart.nearestPoint(0.76), 1);
    EXPECT_EQ(chart.nearestPoint(0.3), 1); // nearer the start than the oldest point held
    EXPECT_EQ(chart.nearestPoint(1.49), 4);
}

TEST(GaugeModelTest, BoundsThatWouldCrossAreRefused)
{
    GaugeModel g;
    g.setMinValue(200); // above the maximum 100
    EXPECT_EQ(g.minValue(), 0);
    g.setMaxValue(-1);
    EXPECT_EQ(g.maxValue(), 100);
    g.setMaxValue(100000000);
    g.setMinValue(-100000000);
    g.setMaxValue(1200);
    g.setMinValue(-400);
    EXPECT_EQ(g.minValue(), -400);
    EXPECT_EQ(g.maxValue(), 1200);
}

TEST(GaugeModelTest, FractionIsHeldInsideTheRange)
{
    GaugeModel g;
    g.setMaxValue(1200);
    g.setMinValue(-400);
    const struct
    {
        int32_t progress;
        double fraction;
    } cases[] = {{-400, 0}, {400, 0.5}, {1200, 1}, {5000, 1}, {-9000, 0}};
    for (const auto& c : cases) {
        g.setProgress(c.progress);
        EXPECT_DOUBLE_EQ(g.fraction(), c.fraction) << c.progress;
    }
    GaugeModel flat;
    flat.setMinValue(100);
    flat.setProgress(100);
    EXPECT_DOUBLE_EQ(flat.fraction(), 0); // no width: empty bar
}

TEST(GaugeModelTest, ScaledValuesSaturate)
{
    const struct
    {
        double v, decimals;
        int32_t expected;
    } cases[] = {
        {-40, 1, -400},
        {12.79, 2, 1279},
        {-0.99, 0, 0},
        {1e12, 0, std::numeric_limits<int32_t>::max()},
        {-1e12, 3, std::numeric_limits<int32_t>::min()},
        {1, 400, std::numeric_limits<int32_t>::max()},
        {std::nan(""), 1, 0},
        {0, 400, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GaugeModel::scaled(c.v, c.decimals), c.expected) << c.v << " " << c.decimals;
}

// A break marks the next point added only; emptying the chart or a new trace forgets one still pending.
TEST(ChartModelTest, ABreakStartsANewRunAtTheNextPointOnly)
{
    ChartModel chart = fedChart(ChartModel::Trace::Number, 300, 3);
    chart.breakTrace();
    EXPECT_TRUE(chart.breakPending());
    chart.addPoint(at(30));
    chart.addPoint(at(30.25));
    ASSERT_EQ(chart.pointCount(), 5);
    for (int i = 0; i < chart.pointCount(); ++i)
        EXPECT_EQ(chart.point(i).Break, i == 3) << i;
    EXPECT_FALSE(chart.breakPending());
    EXPECT_TRUE(chart.inTimeOrder());

    const std::function<void(ChartModel&)> forgetting[] = {
        [](ChartModel& c) { c.clear(); },
        [](ChartModel& c) { c.startTrace(0, 0); },
        [](ChartModel& c) { c.setPointLimit(300); },
    };
    for (const auto& forget : forgetting) {
        chart.breakTrace();
        forget(chart);
        EXPECT_FALSE(chart.breakPending());
        chart.addPoint(at(40));
        EXPECT_FALSE(chart.newest().Break);
    }
}

// The oldest point going does not move a break to another point.
TEST(ChartModelTest, ABreakStaysWithItsPointWhileTheChartIsFull)
{
    ChartModel chart = fedChart(ChartModel::Trace::Step, 4, 3);
    chart.breakTrace();
    chart.addPoint(at(30));
    for (int i = 0; i < 2; ++i) {
        chart.addPoint(at(31 + i));
        ASSERT_EQ(chart.pointCount(), 3);
        EXPECT_TRUE(chart.point(1 - i).Break) << i;
    }
    chart.addPoint(at(33));
    for (int i = 0; i < chart.pointCount(); ++i)
        EXPECT_FALSE(chart.point(i).Break) << i;
}

TEST(ChartClockTest, MeasuredStepsAfterTheFirst)
{
    using namespace std::chrono;
    ChartClock clock;
    const auto t0 = ChartClock::Clock::time_point(seconds(100));
    EXPECT_DOUBLE_EQ(clock.advance(t0, 0.2), 0.2);
    EXPECT_DOUBLE_EQ(clock.advance(t0 + milliseconds(50), 0.2), 0.05);
    EXPECT_DOUBLE_EQ(clock.advance(t0 + milliseconds(1050), 0.2), 1.0);
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.advance(t0 + seconds(30), 0.2), 0.2);
    EXPECT_DOUBLE_EQ(clock.advance(t0 + seconds(29), 0.3), 0.3); // clock went back: nominal
    EXPECT_DOUBLE_EQ(clock.advance(t0 + seconds(29), 0.3), 0.0);
}

} // namespace

// Points 0.25 .. 2.5 s with back edges 0.2 s before each: the first point reaching a time counts the back
// edge as the point's own time, the first point past a time has both after it.
TEST(ChartModelTest, PointsAboutATimeInAChartFedInTimeOrder)
{
    ChartModel chart = fedChart(ChartModel::Trace::Step, 300, 10);
    ASSERT_TRUE(chart.inTimeOrder());
    struct Case
    {
        double t;
        int reaching, past;
    };
    const Case cases[] = {
        {0.0, 0, 0}, {0.25, 0, 1}, {0.3, 1, 2}, {0.5, 1, 2}, {2.5, 9, 10}, {3.0, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart.firstReaching(c.t), c.reaching) << c.t;
        EXPECT_EQ(chart.firstPast(c.t), c.past) << c.t;
    }
}

// A time before the point before it, or one that is not a number, breaks the order until the chart
// starts again.
TEST(ChartModelTest, TimeOrderBreaksUntilTheChartStartsAgain)
{
    const ChartPoint breaking[] = {
        at(0.5),
        ChartPoint{3.0, 0, 0.1, false}, // its back edge before the last point's
        ChartPoint{std::nan(""), 0, 3.0, false},
        ChartPoint{3.0, 0, std::nan(""), false},
    };
    for (const ChartPoint& p : breaking) {
        ChartModel chart = fedChart(ChartModel::Trace::Number, 300, 10);
        chart.addPoint(p);
        EXPECT_FALSE(chart.inTimeOrder()) << p.X << " " << p.BackX;
        chart.addPoint(at(9));
        EXPECT_FALSE(chart.inTimeOrder());
        chart.startTrace(0, 0);
        EXPECT_TRUE(chart.inTimeOrder());
    }
    ChartModel chart;
    chart.addPoint(ChartPoint{std::nan(""), 0, 0, false});
    EXPECT_FALSE(chart.inTimeOrder());
    chart.clear();
    EXPECT_TRUE(chart.inTimeOrder());
}
