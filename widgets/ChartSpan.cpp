/*
 * Steps the visible span of a group of charts, breaks their traces and flips a pause flag, keeping
 * no state of its own. The caller owns the step count and the flag, so one count must always go
 * with the same charts. A refused step touches neither charts nor count.
 */
#include "widgets/ChartSpan.h"

#include "widgets/ChartClock.h"
#include "widgets/TimeChart.h"

#include <QAbstractButton>

namespace ChartSpan {

namespace {

// Moves the high end of every chart's X range by delta seconds towards (delta > 0) the low end.
void shortenBy(double delta, std::span<TimeChart* const> charts)
{
    for (TimeChart* chart : charts) {
        ChartModel& m = chart->model();
        // The X range may run downwards, so the sign follows its direction: from low 0, a delta of
        // 2 takes high -20 to -18 and high 20 to 18.
        const double towardsLow = m.rangeXHigh() < m.rangeXLow() ? 1 : -1;
        m.setRangeX(m.rangeXLow(), m.rangeXHigh() + towardsLow * delta);
        chart->refresh();
    }
}

} // namespace

double width(int steps)
{
    return FullWidth - StepWidth * steps;
}

bool wider(int& steps, std::span<TimeChart* const> charts)
{
    if (steps >= MaxSteps)
        return false;
    shortenBy(StepWidth, charts);
    ++steps;
    return true;
}

bool narrower(int& steps, std::span<TimeChart* const> charts)
{
    if (steps <= 0)
        return false;
    shortenBy(-StepWidth, charts);
    --steps;
    return true;
}

void breakTraces(std::span<TimeChart* const> charts)
{
    for (TimeChart* chart : charts)
        chart->model().breakTrace();
}

int togglePause(int& paused, QAbstractButton* button, ChartClock& clock)
{
    paused = paused == 0 ? 1 : 0;
    button->setChecked(paused == 1);
    if (paused == 0)
        clock.restart();
    return paused;
}

} // namespace ChartSpan
