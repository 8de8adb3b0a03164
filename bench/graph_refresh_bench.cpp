// One live refresh of the engine window's graph page: eight number charts holding 300 points each take
// their next value, scroll, and are drawn into an offscreen image, all on the calling (GUI) thread.
#include "engine/GraphPage.h"
#include "engine/decode/EngineModel.h"
#include "link/MainHub.h"
#include "platform/NumberText.h"
#include "widgets/ScreenScale.h"
#include "widgets/TimeChart.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct GraphHost
{
    QWidget host;
    QScrollArea* box = new QScrollArea(&host);
    QComboBox* combo = new QComboBox(&host);
    QToolButton* start = new QToolButton(&host);
    QToolButton* pause = new QToolButton(&host);
    QAction* pauseItem = new QAction(&host);
    EngineWindowState state;
    EngineModel model;
    std::atomic<double> step{0.2};
    GraphPage* page = nullptr;
    ChartClock::Clock::time_point now{};
    QImage image{1024, 100, QImage::Format_RGB32};
    int tick = 0;

    GraphHost()
    {
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        Hub().Options.GraphPoints = 300;
        Hub().ToleranceIndication = 1;
        box->setWidget(new QWidget);
        box->setWidgetResizable(true);
        box->setGeometry(0, 0, 769, 493);
        for (int i = 0; i < 10; ++i)
            combo->addItem(QString::number(i));
        pause->setCheckable(true);
        auto& set = state.GraphSets[0];
        set[0] = 8;
        for (int p = 0; p < 8; ++p) {
            state.ParamName[static_cast<size_t>(p)] = QStringLiteral("Parameter %1").arg(p);
            state.ParamScale[static_cast<size_t>(p)] = TParamScale{0, 100, 20, 1, TParamScale::Number};
            set[static_cast<size_t>(p + 1)] = p;
        }
        page = new GraphPage(GraphPage::Controls{box, combo, start, pause, pauseItem}, state, model, step);
        page->Now = [this] { return now; };
        host.resize(800, 500);
        host.show();
        page->BuildGraphPage();
        QCoreApplication::processEvents();
        for (int i = 0; i < 320; ++i)
            refresh();
    }

    void refresh()
    {
        ++tick;
        model.with([this](EngineData& d) {
            for (int p = 0; p < 8; ++p)
                d.ValueText[static_cast<size_t>(p)] =
                    NumberText::fixed(50 + 40 * std::sin(0.05 * tick + p), 5, 1);
            d.LimitAlarm[static_cast<size_t>(tick % 8)] = tick % 3 == 0;
        });
        now += std::chrono::milliseconds(200);
        page->feed();
    }

    void draw()
    {
        QPainter p(&image);
        for (TimeChart* chart : page->ui.Graph) {
            p.save();
            p.setClipRect(QRect(QPoint(0, 0), chart->size()));
            chart->render(p);
            p.restore();
        }
    }
};

void BM_GraphPageRefresh(benchmark::State& state)
{
    static GraphHost host;
    for (auto _ : state) {
        host.refresh();
        host.draw();
    }
    state.counters["points"] = host.page->ui.Graph[7]->model().pointCount();
}
BENCHMARK(BM_GraphPageRefresh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
