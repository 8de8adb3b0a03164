#pragma once

#include <QString>

class TimeChart;

// The texts a chart window writes over its charts, drawn alike in every chart window: the chart time on the
// first chart of a column (label 1, top left), which runs on through a lost link so that the time lost
// shows, and the extremes (labels 2 and 3, top right); one bold font, scaled for the screen.
namespace ChartLabels {

inline constexpr const char* kTimeZero = "0ч.0м.0,00c.";
inline constexpr const char* kHours = "ч.";
inline constexpr const char* kMinutes = "м.";
inline constexpr const char* kSeconds = "c."; // Latin c

// Places and styles the three labels of the chart for a screen of 1024 / scaleX pixels' width.
void place(TimeChart* chart, float scaleX);
// "1ч.2м.5,50c." for 3725.5 s: the time label's text ("0ч.0м.0,00c." for 0).
QString timeText(double seconds);
// The chart shows the chart time in its time label.
void showTime(TimeChart* chart, double seconds);

} // namespace ChartLabels
