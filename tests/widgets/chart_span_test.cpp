// The span steps and the pause every chart window shares, on charts of both orientations: the engine's
// time runs up (low end above the high end), the power-steering windows' runs down.
#include "widgets/ChartClock.h"
#include "widgets/ChartSpan.h"
#include "widgets/TimeChart.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

namespace {

struct Orientation
{
    const char* Name;
    double Low;
    double High; // at FormShow: 20 s from the low end
};

class ChartSpanTest : public ::testing::TestWithParam<Orientation>
{
  protected:
    TimeChart a, b;
    std::array<TimeChart*, 2> charts{&a, &b};

    void SetUp() override
    {
        for (TimeChart* c : charts)
            c->model().setRangeX(GetParam().Low, GetParam().High);
    }

    double span(const TimeChart& c) const { return std::abs(c.model().rangeXHigh() - c.model().rangeXLow()); }
};

TEST_P(ChartSpanTest, WiderStepsFiveTimesAndNarrowerStopsAtZero)
{
    int steps = 0;
    int stepped = 0;
    for (int i = 0; i < 6; ++i)
        stepped += ChartSpan::wider(steps, charts);
    EXPECT_EQ(stepped, 5);
    EXPECT_EQ(steps, 5);
    for (const TimeChart* c : charts) {
        EXPECT_DOUBLE_EQ(span(*c), 10);
        EXPECT_DOUBLE_EQ(c->model().rangeXLow(), GetParam().Low); // where new points enter
    }
    EXPECT_DOUBLE_EQ(ChartSpan::width(steps), 10);
    while (ChartSpan::narrower(steps, charts)) {
    }
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(ChartSpan::narrower(steps, charts));
    EXPECT_EQ(steps, 0);
    EXPECT_DOUBLE_EQ(a.model().rangeXHigh(), GetParam().High);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ChartSpanTest,
                         ::testing::Values(Orientation{"TimeRunsUp", 0, -20},
                                           Orientation{"TimeRunsDown", -20, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The first point after a resume advances chart time by the nominal step, not by the pause.
TEST(ChartSpanPause, ResumeRestartsTheClockAndTheButtonShowsThePause)
{
    QToolButton button;
    button.setCheckable(true);
    ChartClock clock;
    const ChartClock::Clock::time_point t0{};
    clock.advance(t0, 0.2);
    int paused = 0;
    EXPECT_EQ(ChartSpan::togglePause(paused, &button, clock), 1);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(ChartSpan::togglePause(paused, &button, clock), 0);
    EXPECT_FALSE(button.isChecked());
    EXPECT_DOUBLE_EQ(clock.advance(t0 + std::chrono::seconds(30), 0.2), 0.2);
}

} // namespace
