// One live refresh of the power-steering window's chart page as the user waits for it: seven full charts
// (990 items each back to back, 22 s of points at the window's pace) each fed one point through the
// window's own path (TEMURForm::ShowParameters) with the status bar's interval text, then what that changed
// painted through the event loop. Timed back to back and at the pace the window polls (the program's
// figure).
#include "RefreshTimes.h"

#include "link/LiveSettings.h"
#include "platform/NumberText.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "widgets/TimeChart.h"

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The window's cycle is shorter than the least request interval: it polls ten times a second.
constexpr int kPollPaceMs = 100;

void BM_EmurChartRefresh(benchmark::State& state)
{
    Live().AutoStart = false;
    TEMURForm window;
    window.resize(1024, 740);
    window.show();
    ChartClock::Clock::time_point now{};
    window.Now = [&now] { return now; };
    // Back to back at the step at which the 990-item limit holds (the most a chart draws); at the window's
    // pace at the step the program's records come at, with the charts holding the last 22 s.
    const std::chrono::milliseconds pause = pauseOf(state, 0);
    const std::chrono::milliseconds step = pause.count() > 0 ? pause : std::chrono::milliseconds(10);
    window.ChartTimeStep = std::chrono::duration<double>(step).count();
    QApplication::processEvents();

    int tick = 0;
    const auto next = [&] {
        ++tick;
        for (size_t i = 0; i < window.ValueText.size(); ++i)
            window.ValueText[i] =
                NumberText::fixed(18 + 15 * std::sin(0.05 * tick + static_cast<double>(i)), 5, 1);
        now += step;
    };
    for (int i = 0; i < 600; ++i) { // every chart full
        next();
        window.ShowParameters();
    }
    timePageRefreshes(state, window, pause, next, [&] { window.ShowParameters(); });
    state.counters["items"] = window.charts.Graph[0]->model().itemCount();
}
BENCHMARK(BM_EmurChartRefresh)
    ->ArgName("pause_ms")
    ->Arg(0)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmurChartRefresh)
    ->ArgName("pause_ms")
    ->Arg(kPollPaceMs)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
