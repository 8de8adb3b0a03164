// One live refresh of the engine window's list page as the user waits for it: the value column and
// alarm flags of the shown set and one point of the y=F(x) plot (TECU::ShowParameters) with the status
// bar's interval text, then what that changed painted through the event loop. The plot shows two live
// parameters and holds 700, 6,000 or 10,000 points when the timing starts. Timed back to back and at the
// line's pace (the program's figure).
#include "EnginePageRefresh.h"

#include "platform/NumberText.h"
#include "widgets/XYPlot.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kParams = 97;
constexpr int kPlotX = 1; // two parameters that change on every refresh
constexpr int kPlotY = 2;

// Values as a running engine gives them: the plot's two follow each other with some scatter.
void setValues(EngineData& d, int tick)
{
    for (int k = 0; k < kParams; ++k) {
        d.ValueText[static_cast<size_t>(k)] = NumberText::fixed((k * 37 + tick) % 1000 / 10.0, 5, 1);
        d.LimitAlarm[static_cast<size_t>(k)] = (k + tick) % 7 == 0;
    }
    const double rpm = 800 + 2200 * (0.5 + 0.5 * std::sin(tick * 0.013));
    const double load = rpm / 40 + 15 * std::sin(tick * 0.37);
    d.ValueText[kPlotX] = NumberText::fixed(rpm, 5, 0);
    d.ValueText[kPlotY] = NumberText::fixed(load, 5, 1);
}

void BM_ListPageRefresh(benchmark::State& state)
{
    TECU ecu;
    enginepagebench::nameParams(ecu, kParams, TParamScale{0, 1000, 100, 1, 0});
    ecu.ParamScale[kPlotX] = TParamScale{0, 3200, 400, 0, 0};
    ecu.ParamScale[kPlotY] = TParamScale{0, 100, 10, 1, 0};
    enginepagebench::open(ecu);
    ecu.Button6Click(); // the user set with every parameter
    ecu.ui.ComboBox4->setCurrentIndex(9);
    ecu.FillParamList();
    ecu.ui.PageControl2->setCurrentIndex(0);
    ecu.ui.ComboBox3->setCurrentIndex(kPlotX);
    ecu.SelectPlotAxisX();
    ecu.ui.ComboBox2->setCurrentIndex(kPlotY);
    ecu.SelectPlotAxisY();
    QApplication::processEvents();

    int tick = 0;
    const auto next = [&] { ecu.Model.with([&](EngineData& d) { setValues(d, tick++); }); };
    const int held = static_cast<int>(state.range(0));
    while (ecu.ui.Chart1->count() < held) {
        next();
        ecu.ShowParameters();
    }
    enginepagebench::timeRefreshes(state, ecu, pauseOf(state, 1), next);
    state.counters["points"] = ecu.ui.Chart1->count();
}
BENCHMARK(BM_ListPageRefresh)
    ->ArgNames({"points", "pause_ms"})
    ->Args({700, 0})
    ->Args({6000, 0})
    ->Args({XYPlot::MaxPoints, 0})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPageRefresh)
    ->ArgNames({"points", "pause_ms"})
    ->Args({700, enginepagebench::LinePaceMs})
    ->Args({XYPlot::MaxPoints, enginepagebench::LinePaceMs})
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
