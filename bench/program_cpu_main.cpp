// Runs the whole program and brings it to live data on one page of the January 5.1 E2 engine window, as a
// user would: the catalogue, the unit, the page. Then it only polls; bench/program_cpu.sh measures it.
//   quillmar-cpu-run list|graph
// The data folder (QUILLMAR_HOME) must map COM1 to the simulator; the settings are written here: COM1,
// a request every 100 ms, P3 55 ms. Prints "ready" on its own line once the page shows live data.
#include "app/Program.h"
#include "app/TAdaptSelect.h"
#include "catalogue/TChoiceECUBox.h"
#include "engine/TECU.h"
#include "link/OptionFile.h"
#include "platform/ProgramFolder.h"
#include "tools/EngineTourSteps.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kListPage = 0;
constexpr int kGraphPage = 1;
constexpr int kStepMs = 100;
constexpr int kGiveUpSteps = 600;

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
    Driver(TMainForm& mainForm, int page)
    {
        steps_ = {
            // The adapter question of the first start, answered as it stands (K-Line).
            {[] { return AdaptSelect && AdaptSelect->isVisible(); }, [] { AdaptSelect->Button1Click(); }},
            {[&mainForm] { return mainForm.isVisible(); },
             [&mainForm] { QTimer::singleShot(0, mainForm.ui().SpeedButton2, &QToolButton::click); }},
            {[] { return selectCatalogueUnit(ucJanuary51E2); }, [] { ChoiceECUBox->TreeView1DblClick(); }},
            {engineReceiving, [page] { ECU->ui.PageControl2->setCurrentIndex(page); }},
            {engineReceiving,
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
    const bool graph = argc > 1 && std::strcmp(argv[1], "graph") == 0;
    if (argc < 2 || (!graph && std::strcmp(argv[1], "list") != 0)) {
        std::fprintf(stderr, "usage: quillmar-cpu-run list|graph\n");
        return 2;
    }
    if (!writeSettings())
        return 1;
    Program program;
    Driver driver(program.mainForm(), graph ? kGraphPage : kListPage);
    program.mainForm().show();
    return QApplication::exec();
}
