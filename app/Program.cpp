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
#include "frame/ReleaseRunner.h"
#include "frame/ReleaseTexts.h"
#include "link/ShortMessage.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

namespace {

constexpr int kTryCheckMs = 20;

// The window's short message of the try (the output may be on) is still on show, on top of every window: the
// box says that and names the units and outputs, so the message goes and the box comes up on top, active.
void sayLeftOn(const QStringList& leftOn)
{
    TWarning::dismiss();
    QMessageBox box(QMessageBox::Warning, t(releasetexts::kReleaseRefusedCaption),
                    t(releasetexts::kOutputMayBeOn) + QLatin1Char('\n') + leftOn.join(QLatin1Char('\n')),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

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
    wireUnitWindows(releases_);
    endSignals_ = new EndSignals(mainForm_); // the main window owns it
}

// What the units were left owing goes out once more, each unit's by the window that reached it, one after
// the other, the windows alive meanwhile; what stays unheard is said: in a box when the user closed the
// program, in the unit's log (by its try) when a signal ended it.
void Program::releaseAtEnd()
{
    if (EndSignals::anyDiagnosisRunning())
        return;
    const std::vector<ReleaseLedger::Due> due = releases_.due();
    if (due.empty())
        return;
    // The program is still there until they have gone: it says which unit it is at.
    QProgressDialog progress(QString(), QString(), 0, static_cast<int>(due.size()));
    progress.setWindowTitle(QApplication::applicationName());
    progress.setMinimumDuration(0);
    QStringList leftOn;
    int tried = 0;
    for (const ReleaseLedger::Due& unit : due) {
        progress.setLabelText(t(releasetexts::kReleasingAtEnd) + QString::fromStdString(unit.Where.Name));
        progress.setValue(tried++);
        tryAgain(unit.Where);
        if (!unit.Releases->empty())
            leftOn << QString::fromStdString(unit.Releases->leftOn(unit.Where.Name));
    }
    progress.close();
    if (!leftOn.isEmpty() && !endSignals_->ending())
        sayLeftOn(leftOn);
}

// The window's try runs to its end (each wait in it bounded), the events handled meanwhile.
void Program::tryAgain(const ReleasePlace& place)
{
    ReleaseRunner* runner = place.Runner;
    if (!runner || !runner->startReleaseRun(place))
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (!runner->diagnosisRunning())
            loop.quit();
    });
    check.start(kTryCheckMs);
    loop.exec();
}

Program::~Program()
{
    destroyUnitWindows();
    destroyEngineWindow();
    TChoiceECUBox::destroyInstance();
    ShortMessage::install(nullptr);
    TWarning::destroyInstance();
}
