#include "app/Program.h"

#include "app/EndSignals.h"
#include "app/EngineWiring.h"
#include "app/MainFormSurveyView.h"
#include "app/PortSearchWiring.h"
#include "app/QtTranslations.h"
#include "app/TKWPForm.h"
#include "app/TOptionBox.h"
#include "app/TWarning.h"
#include "app/UnitWindowWiring.h"
#include "app/Version.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/TChoiceECUBox.h"
#include "forms/GuiBox.h"
#include "frame/EngineHooks.h"
#include "frame/ReleaseSweep.h"
#include "frame/ReleaseTexts.h"
#include "link/ShortMessage.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kSweepCheckMs = 20;

} // namespace

Program::Program()
{
    QApplication::setApplicationName(ProgramName);
    QApplication::setApplicationVersion(ProgramVersion);
    QApplication::setQuitOnLastWindowClosed(false);
    QtTranslations::install();
    TCOMPortFunc::SetDefaultBoxFunction(GuiBox::linkBox);
    MainFormSurveyView::install(&mainForm_);
    connectPortSearch(createOptionBox(&mainForm_));
    mainForm_.dialogs.showResearch = [this] { TKWPForm::openResearchWindow(&mainForm_); };
    ShortMessage::install(
        [](const std::string& text) { TWarning::showWarning(QString::fromStdString(text)); });
    installCatalogueServices([this] { mainForm_.hide(); },
                             [] {
                                 if (EngineServices().showMainWindow)
                                     EngineServices().showMainWindow();
                             });
    QObject::connect(
        &mainForm_, &TMainForm::closed, qApp,
        [this] {
            releaseAtEnd();
            QApplication::quit();
        },
        Qt::QueuedConnection);
    wireEngineWindow(mainForm_);
    EngineServices().releases = &releases_;
    wireUnitWindows();
    endSignals_ = new EndSignals(mainForm_); // the main window owns it
}

// What the units were left owing goes out once more on a worker, the window alive meanwhile; what stays
// unheard is said: in a box when the user closed the program, in the unit's log when a signal ended it.
void Program::releaseAtEnd()
{
    if (EndSignals::anyDiagnosisRunning() || releases_.due().empty())
        return;
    const bool signalled = endSignals_->ending();
    ReleaseSweep sweep(releases_, signalled);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (!sweep.running())
            loop.quit();
    });
    sweep.start();
    check.start(kSweepCheckMs);
    loop.exec();
    sweep.join();
    if (sweep.leftOn() && !signalled)
        QMessageBox::warning(nullptr, t(releasetexts::kReleaseRefusedCaption),
                             t(releasetexts::kOutputMayBeOn));
}

Program::~Program()
{
    destroyUnitWindows();
    destroyEngineWindow();
    TChoiceECUBox::destroyInstance();
    ShortMessage::install(nullptr);
    TWarning::destroyInstance();
}
