// Both power-steering windows against their simulated units, with either adapter: a unit that goes silent
// until the link is lost and then answers again leaves a break in every chart, and the time axis runs on
// through the silence; the first chart tells the time run, as the engine window's charts do, also when the
// link was lost for longer than the charts' time span.
#include "tests/support/ChartRuns.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "widgets/ChartLabels.h"
#include "widgets/ChartSpan.h"
#include "widgets/TimeChart.h"

#include <QProgressBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct GapCase
{
    const char* name;
    const char* scenario;
    std::function<std::unique_ptr<EMURChartForm>()> make;
    SimMode mode;
};

template <class Window> std::unique_ptr<EMURChartForm> make()
{
    return std::make_unique<Window>();
}

std::vector<GapCase> gapCases()
{
    std::vector<GapCase> cases;
    for (SimMode mode : {SimMode::KLine, SimMode::Elm327}) {
        cases.push_back({"ThreeMakers", "emur.txt", make<TEMURForm>, mode});
        cases.push_back({"Mando", "mando.txt", make<TEMUR2Form>, mode});
    }
    return cases;
}

} // namespace

class PowerSteeringLinkGap : public UnitSimFixture<EMURChartForm>,
                             public ::testing::WithParamInterface<GapCase>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<EMURChartForm>::SetUp();
        startSim(GetParam().mode, shippedScenario(GetParam().scenario));
        showWindow(GetParam().make());
    }

    // How far the window's clock is put ahead of the real one. The window reads it until the fixture has
    // stopped the diagnosis, after the test's own body has ended.
    ChartClock::Clock::duration lost{};

    const ChartModel& model(int k) const { return window->charts.Graph[static_cast<size_t>(k)]->model(); }
    int charts() const { return window->GraphCount; }

    // Points of chart k newer than the time x (new points enter at the low end).
    int pointsAfter(int k, double x) const
    {
        int n = 0;
        for (int i = 0; i < model(k).pointCount(); ++i)
            n += model(k).point(i).X < x ? 1 : 0;
        return n;
    }
};

TEST_P(PowerSteeringLinkGap, ALostLinkBreaksEveryChartAndTheTimeAxisShowsTheGap)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(0).pointCount() >= 3; })) << logText();

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return window->ProgressBar && window->ProgressBar->isVisible(); },
                        testtime::scaled(30000)))
        << logText();
    // No answer comes while the link is being restored: the newest points are those from before the loss.
    std::vector<double> lastBefore;
    for (int k = 0; k < charts(); ++k)
        lastBefore.push_back(model(k).newest().X);
    const double silentFor = silentAWhile(*sim);
    ASSERT_TRUE(waitFor(
        [&] {
            for (int k = 0; k < charts(); ++k)
                if (pointsAfter(k, lastBefore[static_cast<size_t>(k)]) < 3)
                    return false;
            return true;
        },
        testtime::scaled(30000)))
        << logText();

    for (int k = 0; k < charts(); ++k) {
        SCOPED_TRACE(k + 1);
        const ChartModel& m = model(k);
        const std::vector<int> starts = runStarts(m);
        ASSERT_EQ(starts.size(), 1u);
        const int first = starts[0];
        ASSERT_GT(first, 0);
        // The break stands between the last point before the loss and the first one after it.
        EXPECT_DOUBLE_EQ(m.point(first - 1).X, lastBefore[static_cast<size_t>(k)]);
        EXPECT_GE(m.point(first - 1).X - m.point(first).X, silentFor);
        EXPECT_DOUBLE_EQ(m.rangeXLow(), m.newest().X);
    }
}

TEST_P(PowerSteeringLinkGap, ALinkLostLongerThanTheTimeSpanShowsInTheFirstChartsTime)
{
    using namespace std::chrono_literals;
    window->Now = [this] { return ChartClock::Clock::now() + lost; };
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(0).pointCount() >= 3; })) << logText();
    const TimeChart::TextLabel& time = window->charts.Graph[0]->label(1);
    EXPECT_TRUE(time.Visible);
    EXPECT_EQ(time.Caption, ChartLabels::timeText(window->ChartTime));

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return window->ProgressBar && window->ProgressBar->isVisible(); },
                        testtime::scaled(30000)))
        << logText();
    const double lastBefore = model(0).newest().X;
    const double timeBefore = window->ChartTime;
    lost = 25s; // the unit stays silent longer than the charts' span
    sim->control("clear");
    ASSERT_TRUE(waitFor([&] { return pointsAfter(0, lastBefore) >= 3; }, testtime::scaled(30000)))
        << logText();

    EXPECT_GE(lastBefore - model(0).newest().X, 25);
    EXPECT_GE(window->ChartTime - timeBefore, 25);
    EXPECT_TRUE(time.Visible);
    EXPECT_EQ(time.Caption, ChartLabels::timeText(window->ChartTime));
    // The time told is the time axis's: its newest end is as far from where it started as the time run.
    EXPECT_NEAR(-model(0).rangeXLow() - ChartSpan::FullWidth, window->ChartTime, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Windows, PowerSteeringLinkGap, ::testing::ValuesIn(gapCases()),
                         [](const auto& info) {
                             return std::string(info.param.name) +
                                    (info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327");
                         });
