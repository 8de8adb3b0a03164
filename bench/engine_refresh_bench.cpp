// One live refresh of the engine window's list page with 97 parameters shown: the value column, the
// alarm flags and the plot point (TECU::ShowParameters), then the grid's repaint.
#include "engine/TECU.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/NumberText.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kParams = 97;

void BM_ListPageRefresh(benchmark::State& state)
{
    Live().AutoStart = false;
    Hub().ToleranceIndication = 1;
    TECU ecu;
    for (int k = 0; k < kParams; ++k) {
        ecu.ParamName[static_cast<size_t>(k)] = QStringLiteral("Параметр %1").arg(k);
        ecu.ParamScale[static_cast<size_t>(k)] = TParamScale{0, 1000, 100, 1, 0};
    }
    ecu.resize(1280, 3400); // every row on the screen
    ecu.show();
    ecu.Button6Click(); // the user set with every parameter
    ecu.ui.ComboBox4->setCurrentIndex(9);
    ecu.FillParamList();
    QApplication::processEvents();
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ecu.Model.with([tick](EngineData& d) {
            for (int k = 0; k < kParams; ++k) {
                d.ValueText[static_cast<size_t>(k)] = NumberText::fixed((k * 37 + tick) % 1000 / 10.0, 5, 1);
                d.LimitAlarm[static_cast<size_t>(k)] = (k + tick) % 7 == 0;
            }
        });
        ++tick;
        state.ResumeTiming();
        ecu.ShowParameters();
        ecu.ui.StringGrid1->viewport()->repaint();
    }
}
BENCHMARK(BM_ListPageRefresh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
