// Runs the whole program and brings it to live data on one page of the January 5.1 E2 engine window, or
// on the Mando power-steering window's charts, as a user would: the catalogue, the unit, the page. Then it
// only polls; bench/program_cpu.sh measures it.
//   quillmar-cpu-run list|graph|mando
// The data folder (QUILLMAR_HOME) must map COM1 to the simulator; the settings are written here: COM1,
// a request every 100 ms (the least the settings allow), P3 55 ms. Prints "ready" on its own line once the
// page shows live data.
#include "app/Program.h"
#include "app/TAdaptSelect.h"
#include "catalogue/TChoiceECUBox.h"
#include "engine/TECU.h"
#include "frame/FrameTexts.h"
#include "link/OptionFile.h"
#include "platform/ProgramFolder.h"
#include "tools/EngineTourSteps.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/TimeChart.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kStepMs = 100;
constexpr int kGiveUpSteps = 600;

// The window a run measures: its unit in the catalogue, how it is known to show live data, and what the
// user does once it does.
struct Target
{
    const char* Name;
    TUnitCode Unit;
    std::function<bool()> Receiving;
    std::function<void()> Show;
};

bool mandoReceiving()
{
    return EMUR2Form && EMUR2Form->isVisible() &&
           EMUR2Form->ui.StatusBar1->panelText(1) == QString::fromUtf8(frametexts::kDataReceived) &&
           EMUR2Form->charts.Graph[0]->model().pointCount() > 20;
}

const std::vector<Target>& targets()
{
    static const std::vector<Target> all = {
        {"list", ucJanuary51E2, engineReceiving, [] { ECU->ui.PageControl2->setCurrentIndex(0); }},
        {"graph", ucJanuary51E2, engineReceiving, [] { ECU->ui.PageControl2->setCurrentIndex(1); }},
        {"mando", ucEmurMando, mandoReceiving, [] {}},
    };
    return all;
}

bool writeSettings()
{
    OptionValues options;
    options.KLinePortIndex = 1;
    options.AdapterKind = akKLine;
    options.RequestInterval = 100;
    options.P3Interval = 55;
    options.AutoStart = 1;
    std::string error;
    if (OptionFile::write(programFolder() + "option.cfg", options, &error))
        return true;
    std::fprintf(stderr, "quillmar-cpu-run: %s\n", error.c_str());
    return false;
}

// Each step waits for its condition, then acts once; the timer stops after the last one so that the run
// measures the program alone.
class Driver
{
  public:
    Driver(TMainForm& mainForm, const Target& target)
    {
        steps_ = {
            // The adapter question of the first start, answered as it stands (K-Line).
            {[] { return AdaptSelect && AdaptSelect->isVisible(); }, [] { AdaptSelect->Button1Click(); }},
            {[&mainForm] { return mainForm.isVisible(); },
             [&mainForm] { QTimer::singleShot(0, mainForm.ui().SpeedButton2, &QToolButton::click); }},
            {[&target] { return selectCatalogueUnit(target.Unit); },
             [] { ChoiceECUBox->TreeView1DblClick(); }},
            {target.Receiving, target.Show},
            {target.Receiving,
             [] {
                 std::printf("ready\n");
                 std::fflush(stdout);
             }},
        };
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(kStepMs);
    }

  private:
    struct Step
    {
        std::function<bool()> Ready;
        std::function<void()> Act;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waited_ = 0;
    QTimer timer_;

    void tick()
    {
        if (!steps_[next_].Ready()) {
            if (++waited_ > kGiveUpSteps) {
                std::fprintf(stderr, "quillmar-cpu-run: gave up at step %zu\n", next_);
                QCoreApplication::exit(1);
            }
            return;
        }
        waited_ = 0;
        const Step& step = steps_[next_++];
        if (next_ == steps_.size())
            timer_.stop();
        step.Act(); // may open a nested event loop (the catalogue)
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto& all = targets();
    const auto target = std::find_if(all.begin(), all.end(), [&](const Target& t) {
        return argc > 1 && std::strcmp(argv[1], t.Name) == 0;
    });
    if (target == all.end()) {
        std::fprintf(stderr, "usage: quillmar-cpu-run list|graph|mando\n");
        return 2;
    }
    if (!writeSettings())
        return 1;
    Program program;
    Driver driver(program.mainForm(), *target);
    program.mainForm().show();
    return QApplication::exec();
}
