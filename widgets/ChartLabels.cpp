/*
 * Styles the three text labels of a chart and writes the chart time into the first. place sets
 * font, colour and position, while showTime makes the time label visible, fills it and refreshes
 * the chart.
 */
#include "widgets/ChartLabels.h"

#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "widgets/TimeChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ChartLabels {

namespace {

constexpr int kTimeLabel = 1;

int64_t wholeTowardZero(double v)
{
    // Converting a NaN or an out-of-range double to an integer is undefined, hence this test and
    // the clamp just inside the int64_t range.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(v), -9.0e18, 9.0e18));
}

} // namespace

void place(TimeChart* chart, float scaleX)
{
    QFont font(QStringLiteral("Arial"));
    // Qt needs a point size above zero. A scale of 0.5 gives 22.
    font.setPointSize(std::max(1, static_cast<int>(11 / scaleX)));
    font.setBold(true);
    for (int n = 1; n <= 3; ++n) {
        TimeChart::TextLabel& l = chart->label(n);
        l.Font = font;
        l.Color = QColor(192, 192, 192);
        l.AlignRight = n != kTimeLabel;
        l.Pos = QPointF((n == kTimeLabel ? 57 : 590) / scaleX, (n == 3 ? 48 : 30) / scaleX);
    }
}

QString timeText(double seconds)
{
    // Each part is taken from what the larger ones leave: 3725.5 s gives 1 hour, then 125.5 s
    // gives 2 minutes and 5.5 s remain.
    const int64_t h = wholeTowardZero(seconds / 3600);
    const int64_t m = wholeTowardZero((seconds - 3600.0 * static_cast<double>(h)) / 60);
    const float s =
        static_cast<float>(seconds - 3600.0 * static_cast<double>(h) - 60.0 * static_cast<double>(m));
    return t(NumberText::integer(h)) + t(kHours) + t(NumberText::integer(m)) + t(kMinutes) +
           t(NumberText::fixed(s, 6, 2)) + t(kSeconds);
}

void showTime(TimeChart* chart, double seconds)
{
    TimeChart::TextLabel& l = chart->label(kTimeLabel);
    l.Visible = true;
    l.Caption = timeText(seconds);
    chart->refresh();
}

} // namespace ChartLabels
