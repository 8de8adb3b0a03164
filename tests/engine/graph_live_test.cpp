#include "EngineSimFixture.h"
#include "ScreenshotProfile.h"
#include "frame/FrameTexts.h"

#include "engine/GraphPage.h"
#include "tests/support/ChartRuns.h"
#include "tests/support/TestTime.h"
#include "widgets/TimeChart.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include <cstdlib>

namespace {

// Moving parameters of the January 5.1 record in the simulator, one per panel.
constexpr int kPanelParams[8] = {8, 9, 10, 11, 12, 14, 15, 16};

} // namespace

// The engine window's graph page against the simulator: eight panels fed by the live record.
class GraphLiveTest : public EngineSimFixture
{
  protected:
    GraphPage& graphs() { return *ecu->Graphs; }
    ChartModel& trace(int k) { return graphs().ui.Graph[static_cast<size_t>(k - 1)]->model(); }

    void showGraphPage()
    {
        useAdapter(true);
        startSim(SimMode::KLine);
        openGraphPage();
    }
    // The window on its graph page with the eight panels' set chosen.
    void openGraphPage()
    {
        makeWindow();
        QString set = QStringLiteral("8,");
        for (int p : kPanelParams)
            set += QString::number(p) + u',';
        ecu->ComboListG_label = set + QStringLiteral(":0,:0,:0,:0,:0,:0,:0,:0,:");
        ecu->ui.PageControl2->setCurrentIndex(1);
        ecu->show();
        ecu->UpdatePageControls();
    }
    bool waitForPoints(int points, int ms = testtime::kLongMs)
    {
        return waitFor([&] { return trace(8).pointCount() >= points; }, ms);
    }
};

TEST_F(GraphLiveTest, EightPanelsRunLive)
{
    showGraphPage();
    ASSERT_EQ(graphs().GraphCount, 8);
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitForPoints(1)) << logText();
    QElapsedTimer wall;
    wall.start();
    const double startTime = graphs().ChartTime;
    ASSERT_TRUE(waitForPoints(15)) << logText();
    const double elapsed = wall.elapsed() / 1000.0;
    const double charted = graphs().ChartTime - startTime;

    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(graphs().ui.Panel[static_cast<size_t>(k - 1)]->isHidden());
        EXPECT_GE(trace(k).pointCount(), 15);
        EXPECT_EQ(trace(k).itemCount(), 1 + 2 * trace(k).pointCount());
        // The newest point sits at the left border of every chart.
        EXPECT_DOUBLE_EQ(trace(k).rangeXLow(), trace(k).newest().X);
        EXPECT_DOUBLE_EQ(trace(k).rangeXLow(), trace(1).rangeXLow());
        const QString readout = graphs().ui.Parametr[static_cast<size_t>(k - 1)]->text();
        EXPECT_TRUE(NumberText::parse(readout.toStdString()).has_value()) << readout.toStdString();
    }
    // The sine of parameter 9 moves: its trace is not flat.
    double low = 1e9, high = -1e9;
    for (int i = 0; i < trace(2).pointCount(); ++i) {
        low = std::min(low, trace(2).point(i).Y);
        high = std::max(high, trace(2).point(i).Y);
    }
    EXPECT_GT(high, low);
    // Chart time follows the wall clock.
    EXPECT_NEAR(charted, elapsed, 0.3);
    EXPECT_EQ(graphs().ui.Graph[0]->label(1).Caption, GraphPage::timeText(graphs().ChartTime));
}

TEST_F(GraphLiveTest, PauseFreezesTheChartsWhileValuesGoOn)
{
    showGraphPage();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitForPoints(5)) << logText();
    ecu->ui.SpeedButton4->click();
    ASSERT_EQ(graphs().Paused, 1);
    EXPECT_EQ(graphs().ui.Graph[3]->mouseAction(), TimeChart::MouseAction::PanHoriz);
    const int held = trace(8).pointCount();
    const double time = graphs().ChartTime;
    const std::string value = valueText(9);
    ASSERT_TRUE(waitFor([&] { return valueText(9) != value; }, testtime::kLongMs));
    EXPECT_EQ(trace(8).pointCount(), held);
    EXPECT_EQ(graphs().ChartTime, time);
    ecu->ui.SpeedButton4->click();
    EXPECT_EQ(graphs().Paused, 0);
    EXPECT_FALSE(ecu->ui.SpeedButton4->isChecked());
    ASSERT_TRUE(waitForPoints(held + 2));
    stopDiagnosis();
    EXPECT_EQ(graphs().ui.Graph[0]->mouseAction(), TimeChart::MouseAction::PanHoriz);
}

TEST_F(GraphLiveTest, StartClearsTheChartsOfTheLastDiagnosis)
{
    showGraphPage();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitForPoints(3)) << logText();
    stopDiagnosis();
    ASSERT_GE(trace(1).pointCount(), 3);
    ecu->SpeedButton1Click();
    EXPECT_EQ(trace(1).itemCount(), 0);
    EXPECT_EQ(graphs().ChartTime, 0);
    ASSERT_TRUE(waitForPoints(1)) << logText();
}

TEST_F(GraphLiveTest, ScreenshotOfTheGraphPage)
{
    const char* path = std::getenv("QUILLMAR_GRAPH_SCREENSHOT");
    if (!path)
        GTEST_SKIP() << "set QUILLMAR_GRAPH_SCREENSHOT to a file name to write one";
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    for (int k = 0; k < kParams; ++k)
        ecu->ParamName[static_cast<size_t>(k)] = QString::fromUtf8(kScreenshotParams[k].name);
    const TParamScale scales[8] = {{90, 150, 10, 0, 0},  {110, 150, 10, 0, 0}, {0, 40, 10, 0, 0},
                                   {0, 100, 20, 0, 0},   {70, 90, 5, 0, 0},    {30, 50, 5, 0, 0},
                                   {110, 140, 10, 0, 0}, {0, 80, 20, 0, 0}};
    for (int g = 0; g < 8; ++g)
        ecu->ParamScale[static_cast<size_t>(kPanelParams[g])] = scales[g];
    QString set = QStringLiteral("8,");
    for (int p : kPanelParams)
        set += QString::number(p) + u',';
    ecu->ComboListG_label = set + QStringLiteral(":0,:0,:0,:0,:0,:0,:0,:0,:");
    // Parameter 15 (panel 7) is out of tolerance above 130.
    ecu->on_min_label = QStringLiteral("<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:0:");
    ecu->on_max_label = QStringLiteral("<:<:<:<:<:<:<:<:<:<:<:<:<:<:<:130:");
    ecu->visio_label = QStringLiteral("0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:1:");
    Hub().ToleranceIndication = 1;
    ecu->ui.PageControl2->setCurrentIndex(1);
    ecu->resize(1280, 800);
    ecu->show();
    ecu->UpdatePageControls();
    graphs().StaticTextDblClick(6); // panel 6 as a gauge
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitForPoints(1)) << logText();
    QTest::qWait(14000);
    EXPECT_TRUE(ecu->grab().save(QString::fromLocal8Bit(path)));
}

// The window's keys and refresh steps reach the graph page (no diagnosis: the charts stand still).
TEST_F(GraphLiveTest, KeysAndRefreshesOfTheWindow)
{
    openGraphPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ecu.get()));
    for (int i = 0; i < 4; ++i) {
        ecu->Model.with([i](EngineData& d) { d.ValueText[8] = std::to_string(100 + i); });
        ecu->ShowParameters();
    }
    EXPECT_EQ(trace(1).pointCount(), 4);
    EXPECT_EQ(graphs().ui.Parametr[0]->text(), QStringLiteral("103"));

    QTest::keyClick(ecu.get(), Qt::Key_Plus);
    EXPECT_EQ(graphs().GraphWidthStep, 1);
    QTest::keyClick(ecu.get(), Qt::Key_Equal);
    EXPECT_EQ(graphs().GraphWidthStep, 2);
    QTest::keyClick(ecu.get(), Qt::Key_Minus);
    EXPECT_EQ(graphs().GraphWidthStep, 1);
    QTest::keyClick(ecu.get(), Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ecu->GraphMode[0][1], 1);
    EXPECT_TRUE(ecu->GHeight_label.startsWith(QStringLiteral("0,1,0,0,0,0,0,0,:")));

    graphs().CursorIndex = 1;
    QTest::keyClick(ecu.get(), Qt::Key_Left); // newer point
    EXPECT_EQ(graphs().CursorIndex, 2);
    EXPECT_EQ(graphs().ui.Parametr[0]->text(), QStringLiteral("101"));
    ecu->ui.ComboBox5->setFocus();
    QTest::keyClick(ecu->ui.ComboBox5, Qt::Key_Right); // the set list leaves the arrow to the cursor
    EXPECT_EQ(graphs().CursorIndex, 1);
    EXPECT_EQ(ecu->ui.ComboBox5->currentIndex(), 0);

    QTest::keyClick(ecu.get(), Qt::Key_Pause);
    EXPECT_EQ(graphs().Paused, 1);
    EXPECT_TRUE(ecu->ui.SpeedButton4->isChecked());
    ecu->ui.Pause1->trigger();
    EXPECT_EQ(graphs().Paused, 0);

    // The list page feeds the charts too; the other pages do not.
    ecu->ui.PageControl2->setCurrentIndex(0);
    ecu->ShowParameters();
    EXPECT_EQ(trace(1).pointCount(), 5);
    ecu->ui.PageControl2->setCurrentIndex(2);
    ecu->ShowParameters();
    EXPECT_EQ(trace(1).pointCount(), 5);
}

// Behind the list page the charts go on, but the read-outs nobody sees are written only when the graph
// page shows, then with the newest values.
TEST_F(GraphLiveTest, BehindTheListPageTheReadoutsWaitForThePage)
{
    openGraphPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ecu.get()));
    ecu->ui.PageControl2->setCurrentIndex(0);
    ecu->UpdatePageControls();
    ASSERT_FALSE(graphs().ui.Parametr[0]->isVisible());
    ASSERT_TRUE(ecu->isVisible());
    // The first refresh begins the trace, whose cursor read-out shows on every panel.
    ecu->Model.with([](EngineData& d) { d.ValueText[8] = "199"; });
    ecu->ShowParameters();
    const QString before = graphs().ui.Parametr[0]->text();
    for (int i = 0; i < 3; ++i) {
        ecu->Model.with([i](EngineData& d) { d.ValueText[8] = std::to_string(200 + i); });
        ecu->ShowParameters();
    }
    EXPECT_EQ(trace(1).pointCount(), 4);
    EXPECT_EQ(graphs().ui.Parametr[0]->text(), before);

    ecu->ui.PageControl2->setCurrentIndex(1);
    ecu->UpdatePageControls();
    EXPECT_EQ(graphs().ui.Parametr[0]->text(), QStringLiteral("202"));
    EXPECT_EQ(graphs().ui.TextValue[0]->text(), QStringLiteral("202"));
}

// A unit that goes silent until the link is lost and then answers again, with either adapter: every trace
// breaks across the silence, and chart time with its caption runs on through it.
class GraphLinkGapTest : public GraphLiveTest, public ::testing::WithParamInterface<bool>
{
  protected:
    // The graph page drawing live data over the adapter of the row.
    void drawing()
    {
        useAdapter(GetParam());
        startSim(GetParam() ? SimMode::KLine : SimMode::Elm327);
        openGraphPage();
        ecu->SpeedButton1Click();
        ASSERT_TRUE(waitForPoints(3)) << logText();
    }
};

TEST_P(GraphLinkGapTest, ALostLinkBreaksEveryTraceAndTheTimeAxisShowsTheGap)
{
    ASSERT_NO_FATAL_FAILURE(drawing());

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return ecu->ProgressBar->isVisible(); }, testtime::scaled(30000)))
        << logText();
    // No record comes while the link is being restored: the newest point is the last before the loss.
    const double lastBefore = trace(1).newest().X;
    const double silentFor = silentAWhile(*sim);
    // Three records after the restored link.
    ASSERT_TRUE(waitFor(
        [&] {
            const ChartModel& m = trace(8);
            return m.pointCount() >= 3 && m.point(m.pointCount() - 3).X > lastBefore;
        },
        testtime::scaled(30000)))
        << logText();

    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::vector<int> starts = runStarts(trace(k));
        ASSERT_EQ(starts.size(), 1u);
        const int first = starts[0];
        ASSERT_GT(first, 0);
        EXPECT_DOUBLE_EQ(trace(k).point(first - 1).X, lastBefore);
        EXPECT_GE(trace(k).point(first).X - lastBefore, silentFor);
    }
    EXPECT_GE(graphs().ChartTime - lastBefore, silentFor);
    EXPECT_EQ(graphs().ui.Graph[0]->label(1).Caption, GraphPage::timeText(graphs().ChartTime));
}

// Only the data request goes unanswered: each check finds the link lost and a tester-present brings it back
// without a new wake-up. No record comes meanwhile, and the traces break across the silence all the same.
TEST_P(GraphLinkGapTest, ALinkRestoredWithoutAWakeUpBreaksTheTracesToo)
{
    ASSERT_NO_FATAL_FAILURE(drawing());

    sim->control("fault noanswer always when 21 01");
    ASSERT_TRUE(waitFor([this] { return logText().find(frametexts::kLogLinkLost) != std::string::npos; },
                        testtime::scaled(30000)))
        << logText();
    const double lastBefore = trace(1).newest().X;
    QTest::qWait(1000); // the unit stays silent a while, the window's events going on
    sim->control("clear");
    ASSERT_TRUE(waitFor(
        [&] {
            const ChartModel& m = trace(1);
            return m.pointCount() >= 2 && m.point(m.pointCount() - 2).X > lastBefore;
        },
        testtime::scaled(30000)))
        << logText();
    EXPECT_FALSE(ecu->ProgressBar->isVisible());
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::vector<int> starts = runStarts(trace(k));
        ASSERT_FALSE(starts.empty());
        EXPECT_DOUBLE_EQ(trace(k).point(starts.back() - 1).X, lastBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, GraphLinkGapTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "KLine" : "Elm327"); });
