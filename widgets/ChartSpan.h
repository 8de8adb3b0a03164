#pragma once

#include <span>

class ChartClock;
class QAbstractButton;
class TimeChart;

// The time span of a column of live charts and their pause, as every chart window steps them. New points
// enter at the low end of the X range; the span is 20 s, and each "wider traces" step moves the high end
// 2 s towards the low end, at most five steps (10 s); "narrower" takes one step back.
namespace ChartSpan {

inline constexpr int MaxSteps = 5;
inline constexpr double FullWidth = 20;
inline constexpr double StepWidth = 2;

// Seconds shown at the given number of steps.
double width(int steps);

// One step wider (steps + 1) in every chart; nothing at the last step. True when it stepped.
bool wider(int& steps, std::span<TimeChart* const> charts);
// One step back (steps - 1); nothing at 0.
bool narrower(int& steps, std::span<TimeChart* const> charts);

// The data stopped coming (a lost link): the next point of every chart starts a new run of its trace.
void breakTraces(std::span<TimeChart* const> charts);

// Pause on or off: paused flips between 0 and 1, the button shows it down while paused, and a resume lets
// the next point advance chart time by the nominal step (the pause is no chart time). The new state.
int togglePause(int& paused, QAbstractButton* button, ChartClock& clock);

} // namespace ChartSpan
