// The chart page of the power-steering windows, on the Mando window without a diagnosis: points fed as the
// answer thread feeds them, on a clock the test moves; and the three-maker window's record layouts.
#include "frame/ReleaseLedger.h"
#include "tests/support/LayoutRequestSpy.h"
#include "units/chassis/power_steering/EMUR2AnswerCheck.h"
#include "units/chassis/power_steering/EMURAnswerCheck.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "widgets/ScreenScale.h"
#include "widgets/TimeChart.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EmurCharts : public ::testing::Test
{
  protected:
    ReleaseLedger releases;
    TEMUR2Form window;
    ChartClock::Clock::time_point now{};
    int fed = 0;

    void SetUp() override
    {
        window.setReleaseLedger(releases);
        window.Now = [this] { return now; };
        window.resize(1024, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GT(window.GraphPanelHeight, 4);
    }

    // One status record, the torque byte counting up, ChartTimeStep seconds after the one before.
    void feed(double step = 0.2)
    {
        window.ChartTimeStep = step;
        now += std::chrono::microseconds(static_cast<int64_t>(step * 1e6));
        const uint8_t torque = static_cast<uint8_t>(128 + fed % 100);
        ++fed;
        window.apply(EMUR2AnswerCheck::decode(AnswerPayload({0x61, 0xC2, 120, torque, 10, 20, 30, 40})));
    }

    TimeChart& chart(int k) { return *window.charts.Graph[static_cast<size_t>(k - 1)]; }
    const ChartModel& model(int k) { return chart(k).model(); }
    double span(int k) { return model(k).rangeXHigh() - model(k).rangeXLow(); }
    int panelHeight(int k) { return window.charts.Panel[static_cast<size_t>(k - 1)]->height(); }
    QString readout(int k) { return window.charts.Parametr[static_cast<size_t>(k - 1)]->text(); }
};

TEST_F(EmurCharts, WiderSixTimesStepsFiveTimesAndNarrowerAtZeroDoesNothing)
{
    for (int k = 1; k <= 5; ++k)
        ASSERT_DOUBLE_EQ(span(k), 20);
    QTest::keyClick(&window, Qt::Key_Minus);
    window.charts.SpeedButton6->click();
    EXPECT_DOUBLE_EQ(span(1), 20);
    EXPECT_EQ(window.WidenSteps, 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&window, Qt::Key_Plus);
    for (int i = 0; i < 3; ++i)
        window.charts.SpeedButton5->click();
    EXPECT_EQ(window.WidenSteps, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_DOUBLE_EQ(span(k), 10) << k;
        EXPECT_DOUBLE_EQ(model(k).rangeXLow(), -20) << k; // where new points enter
    }
    QTest::keyClick(&window, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(span(3), 12);
}

TEST_F(EmurCharts, PauseHoldsLabelsAndChartsAndTheTraceGoesOnAfterIt)
{
    feed();
    feed();
    const QString torque = readout(1);
    const QString voltage = window.Parametr6->text();
    EXPECT_EQ(voltage, QStringLiteral("14,16"));
    const int points = model(1).pointCount();
    const double newest = model(1).newest().X;

    QTest::keyClick(&window, Qt::Key_Pause);
    EXPECT_TRUE(window.charts.SpeedButton4->isChecked());
    window.ValueText[0] = "12,00";
    window.ShowParameters();
    feed();
    EXPECT_EQ(readout(1), torque);
    EXPECT_EQ(window.Parametr6->text(), voltage);
    EXPECT_EQ(model(1).pointCount(), points);
    EXPECT_DOUBLE_EQ(model(1).rangeXLow(), newest);

    now += std::chrono::seconds(30); // the pause is no chart time
    window.charts.SpeedButton4->click();
    EXPECT_FALSE(window.charts.SpeedButton4->isChecked());
    feed();
    EXPECT_EQ(model(1).pointCount(), points + 1);
    EXPECT_NEAR(model(1).newest().X, newest - 0.2, 1e-9);
    EXPECT_NE(readout(1), torque);
}

// The read-outs get a new text with every record: they fill their frames, and no record lays their frames
// out again.
TEST_F(EmurCharts, ReadoutsFillTheirFramesAndNoRecordLaysThemOut)
{
    feed();
    QCoreApplication::processEvents();
    for (size_t k = 0; k < window.charts.Parametr.size(); ++k)
        EXPECT_EQ(window.charts.Parametr[k]->geometry(), window.charts.ParPanel[k]->contentsRect()) << k + 1;
    const QString first = readout(1);
    LayoutRequestSpy requests;
    for (QFrame* frame : window.charts.ParPanel)
        requests.watch(frame);
    for (int i = 0; i < 4; ++i) {
        feed();
        QCoreApplication::processEvents();
    }
    EXPECT_NE(readout(1), first);
    EXPECT_EQ(requests.count, 0);
}

TEST_F(EmurCharts, DoubleClickEnlargesOneChartAndMovesOrUndoesTheEnlargement)
{
    const int a = window.GraphPanelHeight;
    const auto normal = [&] {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(panelHeight(k), a) << k;
            EXPECT_EQ(chart(k).height(), a - 2) << k;
        }
    };
    const auto enlarged = [&](int big) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(panelHeight(k), k == big ? 2 * a : 3 * a / 4) << k;
            EXPECT_EQ(chart(k).height(), k == big ? 2 * a - 4 : (3 * a - 6) / 4) << k;
        }
    };
    normal();
    QTest::mouseDClick(&chart(2), Qt::LeftButton);
    enlarged(2);
    QTest::mouseDClick(&chart(4), Qt::LeftButton);
    enlarged(4);
    QTest::mouseDClick(&chart(4), Qt::LeftButton);
    normal();
}

TEST_F(EmurCharts, PointsWhileAnotherPageIsShownAreNotPlotted)
{
    feed();
    const QString voltage = window.Parametr6->text();
    window.ui.PageControl->setCurrentIndex(1);
    EXPECT_FALSE(window.charts.SpeedButton4->isVisible());
    window.ValueText[0] = "10,00";
    window.ShowParameters();
    feed();
    EXPECT_EQ(model(1).pointCount(), 1);
    EXPECT_EQ(window.Parametr6->text(), voltage);
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(window.ui.PageControl->currentIndex(), 0);
    EXPECT_TRUE(window.charts.SpeedButton4->isVisible());
}

// About 22 s of points at the step in force, never more than 990 items; a change of the step keeps the
// newest points.
TEST_F(EmurCharts, ChartsHoldAboutTwentyTwoSecondsAndAtMost990Items)
{
    for (int i = 0; i < 400; ++i)
        feed(0.2);
    EXPECT_LE(model(1).itemCount(), 220);
    EXPECT_GE(model(1).itemCount(), 218);
    for (int i = 0; i < 1000; ++i)
        feed(0.01);
    EXPECT_LE(model(5).itemCount(), 990);
    EXPECT_GE(model(5).itemCount(), 988);
    const double newest = model(1).newest().X;
    feed(0.2);
    EXPECT_LE(model(1).itemCount(), 220);
    EXPECT_NEAR(model(1).newest().X, newest - 0.2, 1e-9);
    EXPECT_NEAR(model(1).point(0).X, model(1).newest().X + 0.2 + 0.01 * (model(1).pointCount() - 2), 1e-6);
}

TEST_F(EmurCharts, ChartHeightKeyActsOnlyOnTheChartPage)
{
    const int before = chart(3).height();
    window.ui.PageControl->setCurrentIndex(1);
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.ui.PageControl->currentIndex(), 1);
    EXPECT_EQ(chart(3).height(), before);
    EXPECT_EQ(panelHeight(3), window.GraphPanelHeight);

    window.ui.PageControl->setCurrentIndex(0);
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chart(3).height(), 2 * window.GraphPanelHeight - 4);
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chart(3).height(), before);
}

// At any window size the chart key makes its chart larger and leaves it whole in its panel; pressed again,
// the chart is back to its normal height.
TEST_F(EmurCharts, ChartHeightKeyEnlargesWithoutCutting)
{
    for (const QSize size : {QSize(1024, 768), QSize(1024, 620), QSize(1280, 1024), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.height());
        window.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size.expandedTo(window.minimumSize()); }));
        window.arrangeCharts();
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            const int normal = chart(k).height();
            QTest::keyClick(&window, Qt::Key(Qt::Key_0 + k), Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_GT(chart(k).height(), normal);
            const QRect inPanel = chart(k).geometry();
            EXPECT_GE(inPanel.top(), 0);
            EXPECT_LE(inPanel.bottom(), panelHeight(k) - 1);
            QTest::keyClick(&window, Qt::Key(Qt::Key_0 + k), Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(chart(k).height(), normal);
        }
    }
}

// A text that is no number plots 0; the window goes on.
TEST_F(EmurCharts, EmptyOrMissingValuesPlotZero)
{
    for (const char* text : {"", "---"}) {
        window.ValueText.fill(text);
        window.ShowParameters();
        EXPECT_DOUBLE_EQ(model(2).newest().Y, 0) << text;
        EXPECT_EQ(readout(2), QString::fromUtf8(text));
    }
    feed();
    EXPECT_DOUBLE_EQ(model(4).newest().Y, 600);
}

} // namespace

// The three-maker window lays its charts out for the record layout its unit sends; a new showing resets
// the ranges and the count of charts, and keeps the captions and hidden panels until the next diagnosis.
TEST(EmurLayoutCharts, RecordLayoutArrangesTheCharts)
{
    ReleaseLedger releases;
    TEMURForm window;
    window.setReleaseLedger(releases);
    window.resize(1024, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EMURAnswerCheck check;
    std::vector<uint8_t> record(33, 0);
    record[0] = 0x61;
    record[1] = 0x01;
    window.apply(check.decode(AnswerPayload(record)));
    EXPECT_EQ(window.GraphCount, 5);
    EXPECT_EQ(window.GraphPanelHeight, (window.charts.ScrollBox3->height() - 2) / 5);
    EXPECT_TRUE(window.charts.Panel[5]->isHidden());
    EXPECT_TRUE(window.charts.Panel[6]->isHidden());
    EXPECT_EQ(window.charts.Panel[4]->height(), window.GraphPanelHeight);
    EXPECT_EQ(window.charts.ParText[1]->text(), QString::fromUtf8(emurformtexts::kLayout2[1].Caption));
    EXPECT_DOUBLE_EQ(window.charts.Graph[0]->model().rangeYHigh(), 100);
    EXPECT_EQ(window.charts.Graph[0]->model().pointCount(), 1);

    window.hide();
    window.show();
    EXPECT_EQ(window.GraphCount, 7);
    EXPECT_DOUBLE_EQ(window.charts.Graph[0]->model().rangeYHigh(), 36);
    EXPECT_TRUE(window.charts.Panel[6]->isHidden());
    EXPECT_EQ(window.charts.ParText[1]->text(), QString::fromUtf8(emurformtexts::kLayout2[1].Caption));
}

// A window too low for its seven charts: every panel, the ones an enlarged chart shrinks too, still shows
// its read-out and the two lines of its caption, and the chart column scrolls instead.
TEST(EmurLayoutCharts, LowWindowKeepsEveryReadOutWhole)
{
    ReleaseLedger releases;
    TEMURForm window;
    window.setReleaseLedger(releases);
    window.resize(1024, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.GraphCount, 7);
    const auto whole = [&] {
        for (size_t k = 0; k < 7; ++k)
            EXPECT_GE(window.charts.Panel[k]->height(), window.charts.ParText[k]->geometry().bottom() + 1)
                << k;
    };
    whole();
    QTest::mouseDClick(window.charts.Graph[2], Qt::LeftButton);
    ASSERT_EQ(window.charts.Panel[2]->height(), 2 * window.GraphPanelHeight);
    whole();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.charts.ScrollBox3->verticalScrollBar()->isVisible(); }));
}
