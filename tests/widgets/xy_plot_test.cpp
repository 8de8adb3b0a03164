#include "widgets/XYPlot.h"

#include "tests/support/PaintSpy.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Axes
{
    double xMin, xMax, xStep, yMin, yMax, yStep;
};

constexpr Axes kAxes{0, 100, 10, 0, 50, 10};

std::vector<QPointF> scatter(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-10, 110); // some left and right of the axis range
    std::normal_distribution<double> noise(0, 8);
    std::vector<QPointF> points;
    for (int i = 0; i < n; ++i) {
        const double at = x(random);
        points.emplace_back(at, at / 4 + noise(random));
    }
    return points;
}

void setAxes(XYPlot& plot, const Axes& a)
{
    plot.setAxisX(a.xMin, a.xMax, a.xStep);
    plot.setAxisY(a.yMin, a.yMax, a.yStep);
}

// What a plot of this size and these axes shows with these points when it draws them all at once.
QImage drawnAtOnce(QSize size, const Axes& axes, const std::vector<QPointF>& points)
{
    XYPlot plot;
    plot.resize(size);
    setAxes(plot, axes);
    for (const QPointF& p : points)
        plot.addPoint(p.x(), p.y());
    return plot.grab().toImage();
}

// Pixels that differ by more than a step of edge smoothing, which a part drawn anew may round the other
// way.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                 std::abs(qBlue(p) - qBlue(q)) > 2;
        }
    return n;
}

QImage shown(XYPlot& plot)
{
    return plot.grab().toImage();
}

// The plot on the screen at 400 x 250 with these points, as a live window shows it between refreshes.
bool showsLive(XYPlot& plot, const std::vector<QPointF>& points)
{
    plot.resize(400, 250);
    setAxes(plot, kAxes);
    for (const QPointF& p : points)
        plot.addPoint(p.x(), p.y());
    plot.show();
    const bool exposed = QTest::qWaitForWindowExposed(&plot);
    QCoreApplication::processEvents();
    return exposed;
}

} // namespace

// Points that come one by one redraw only a part of the cached plot; the plot looks as if drawn whole,
// also once the oldest points go.
TEST(XYPlotDrawing, PointByPointLooksAsDrawnAtOnce)
{
    const std::vector<QPointF> points = scatter(XYPlot::MaxPoints + 300, 7);
    XYPlot plot;
    plot.resize(300, 240);
    setAxes(plot, kAxes);
    shown(plot);
    const std::vector<int> checks{5, 60, 400, 3000, XYPlot::MaxPoints + 300};
    size_t next = 0;
    for (int upTo : checks) {
        for (; next < static_cast<size_t>(upTo); ++next) {
            plot.addPoint(points[next].x(), points[next].y());
            if (next % 97 == 0)
                shown(plot); // paints between points, as a live window does
        }
        const std::vector<QPointF> held(points.begin() + std::max(0, upTo - XYPlot::MaxPoints),
                                        points.begin() + upTo);
        EXPECT_EQ(differing(shown(plot), drawnAtOnce(plot.size(), kAxes, held)), 0) << upTo << " points";
    }
    EXPECT_EQ(plot.fullDraws(), 1);
}

// A new size or axis draws the whole plot anew.
TEST(XYPlotDrawing, ANewSizeOrAxisRedrawsTheWholePlot)
{
    struct Case
    {
        const char* what;
        QSize size;
        Axes axes;
    };
    const Case cases[] = {
        {"x axis", {300, 240}, {20, 80, 5, 0, 50, 10}},
        {"y axis", {300, 240}, {0, 100, 10, -20, 40, 20}},
        {"size", {360, 200}, kAxes},
    };
    const std::vector<QPointF> points = scatter(800, 11);
    for (const Case& c : cases) {
        XYPlot plot;
        plot.resize(300, 240);
        setAxes(plot, kAxes);
        for (const QPointF& p : points)
            plot.addPoint(p.x(), p.y());
        const QImage before = shown(plot);
        plot.resize(c.size);
        setAxes(plot, c.axes);
        const QImage after = shown(plot);
        EXPECT_NE(after, before) << c.what;
        EXPECT_EQ(differing(after, drawnAtOnce(c.size, c.axes, points)), 0) << c.what;
        EXPECT_EQ(plot.fullDraws(), 2) << c.what;
    }
}

TEST(XYPlotDrawing, ClearingLeavesTheEmptyPlot)
{
    XYPlot plot;
    plot.resize(300, 240);
    setAxes(plot, kAxes);
    for (const QPointF& p : scatter(200, 3))
        plot.addPoint(p.x(), p.y());
    shown(plot);
    plot.clear();
    EXPECT_EQ(plot.count(), 0);
    EXPECT_EQ(differing(shown(plot), drawnAtOnce(plot.size(), kAxes, {})), 0);
}

// Many points in one pixel column: the line still reaches their lowest and highest value.
TEST(XYPlotDrawing, ASpikeWithinOnePixelColumnIsDrawn)
{
    XYPlot plot;
    plot.resize(300, 240);
    setAxes(plot, kAxes);
    for (int i = 0; i < 20; ++i)
        plot.addPoint(50 + i * 0.001, i == 10 ? 45 : 5);
    const QImage img = shown(plot);
    // The plot area runs from x 44 to 290 and from y 8 to 220: x 50 is at 167, y 40 at about 50.
    bool reached = false;
    for (int x = 164; x <= 170; ++x)
        reached = reached || img.pixelColor(x, 50) == plot.lineColor();
    EXPECT_TRUE(reached);
}

namespace {

// A new point paints again only the pixel columns between its neighbours, not the whole plot, and the
// plot then looks as drawn at once.
TEST(XYPlotDrawing, ANewPointRepaintsOnlyTheColumnsItChanges)
{
    XYPlot plot;
    const std::vector<QPointF> points = scatter(300, 7);
    ASSERT_TRUE(showsLive(plot, points));

    PaintSpy paints(&plot);
    plot.addPoint(50, 12.5);
    QCoreApplication::processEvents();
    ASSERT_GE(paints.count, 1);
    const QRect painted = paints.region.boundingRect();
    EXPECT_LT(painted.width(), plot.width() / 4);
    EXPECT_TRUE(painted.contains(QPoint(painted.left() + painted.width() / 2, plot.height() / 2)));

    std::vector<QPointF> all = points;
    all.emplace_back(50, 12.5);
    EXPECT_EQ(differing(shown(plot), drawnAtOnce(plot.size(), kAxes, all)), 0);
}

// A full plot: the new point and the oldest one it drops lie far apart, and both places are repainted
// on the screen, not only in the plot's own image.
TEST(XYPlotDrawing, ANewPointThatDropsAFarOneShowsBothChangesOnScreen)
{
    XYPlot plot;
    std::vector<QPointF> points{{10, 40}};
    for (const QPointF& p : scatter(XYPlot::MaxPoints - 1, 5))
        points.emplace_back(std::clamp(p.x(), 30.0, 70.0), p.y());
    ASSERT_TRUE(showsLive(plot, points));

    PaintSpy paints(&plot);
    plot.addPoint(90, 5);
    QCoreApplication::processEvents();
    ASSERT_GE(paints.count, 1);
    EXPECT_EQ(paints.region.rectCount(), 2);

    points.erase(points.begin());
    points.emplace_back(90, 5);
    const QImage onScreen =
        plot.screen()->grabWindow(plot.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differing(onScreen, drawnAtOnce(plot.size(), kAxes, points)), 0);
}

// Many points in one pixel column: a new one there repaints only when it changes what is drawn, that is
// when it comes first or last in the column or reaches below or above the others.
TEST(XYPlotDrawing, APointThatChangesNothingDrawnPaintsNothing)
{
    struct Case
    {
        const char* what;
        QPointF point;
        bool paints;
    };
    const Case cases[] = {
        {"between the others", {50.1, 20}, false},   {"at the lowest value again", {50.1, 10}, false},
        {"below the others", {50.1, 5}, true},       {"above the others", {50.1, 35}, true},
        {"first in the column", {50.001, 20}, true}, {"last in the column", {50.25, 20}, true},
    };
    // x 50 lies at the left edge of a pixel column a good 0.28 wide.
    std::vector<QPointF> points{{20, 20}, {80, 20}};
    for (int i = 0; i < 50; ++i)
        points.emplace_back(50.01 + i * 0.004, i % 2 == 0 ? 10 : 30);
    for (const Case& c : cases) {
        XYPlot plot;
        ASSERT_TRUE(showsLive(plot, points));

        PaintSpy paints(&plot);
        plot.addPoint(c.point.x(), c.point.y());
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count > 0, c.paints) << c.what;
        std::vector<QPointF> all = points;
        all.push_back(c.point);
        EXPECT_EQ(differing(shown(plot), drawnAtOnce(plot.size(), kAxes, all)), 0) << c.what;
    }
}

} // namespace
