// One live refresh of the engine window's graph page as the user waits for it: eight panels (seven
// number charts and one bar gauge, each with its digital read-out) fed through the window's own refresh
// path (TECU::ShowParameters) with the status bar's interval text, then what that changed painted through
// the event loop. Each chart holds 300 points (the settings' default) or 6,000 (their most) when the
// timing starts: a 20 s window at eight points a second shows 160 of them. Timed back to back and at the
// line's pace (the program's figure).
#include "EnginePageRefresh.h"

#include "engine/GraphPage.h"
#include "platform/NumberText.h"
#include "widgets/TimeChart.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kPanels = GraphPage::Panels;

void BM_GraphPageRefresh(benchmark::State& state)
{
    const int held = static_cast<int>(state.range(0));
    Hub().Options.GraphPoints = held;
    TECU ecu;
    enginepagebench::nameParams(ecu, kPanels, TParamScale{0, 100, 20, 1, TParamScale::Number});
    auto& set = ecu.GraphSets[enginewindow::kUserGraphSet];
    set[0] = kPanels;
    for (int p = 0; p < kPanels; ++p)
        set[static_cast<size_t>(p + 1)] = p;
    enginepagebench::open(ecu);
    ecu.ui.PageControl2->setCurrentIndex(1);
    ecu.ui.ComboBox5->setCurrentIndex(enginewindow::kUserGraphSet);
    ecu.BuildGraphPage();
    ecu.Graphs->StaticTextDblClick(kPanels); // the last panel as a gauge
    ChartClock::Clock::time_point now{};
    ecu.Graphs->Now = [&now] { return now; };
    QApplication::processEvents();

    int tick = 0;
    const auto next = [&] {
        ++tick;
        ecu.Model.with([&](EngineData& d) {
            for (int p = 0; p < kPanels; ++p)
                d.ValueText[static_cast<size_t>(p)] =
                    NumberText::fixed(50 + 40 * std::sin(0.05 * tick + p), 5, 1);
            d.LimitAlarm[static_cast<size_t>(tick % kPanels)] = tick % 3 == 0;
        });
        now += std::chrono::milliseconds(125);
    };
    for (int i = 0; i < held + 20; ++i) { // every chart full
        next();
        ecu.ShowParameters();
    }
    enginepagebench::timeRefreshes(state, ecu, pauseOf(state, 1), next);
    state.counters["points"] = ecu.Graphs->ui.Graph[0]->model().pointCount();
}
BENCHMARK(BM_GraphPageRefresh)
    ->ArgNames({"points", "pause_ms"})
    ->Args({300, 0})
    ->Args({6000, 0})
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPageRefresh)
    ->ArgNames({"points", "pause_ms"})
    ->Args({300, enginepagebench::LinePaceMs})
    ->Args({6000, enginepagebench::LinePaceMs})
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
