/*
 * Keeps the adapter display in step with the choice and delays closing while a diagnosis runs. A
 * deferred close is remembered in closeWhenEnded_ and carried out by diagnosisEnded.
 * setFrameControls has to run before the adapter methods, which use both stored pointers.
 */
#include "engine/DiagnosisWindow.h"

#include "engine/AdapterChoice.h"
#include "engine/EngineHooks.h"
#include "forms/DiagnosisToolBar.h"
#include "link/MainHub.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ZoomAnimation.h"

#include <QAction>
#include <QCloseEvent>

void DiagnosisWindow::setFrameControls(DiagnosisToolBar* bar, PanelStatusBar* status)
{
    bar_ = bar;
    status_ = status;
}

void DiagnosisWindow::markAdapter(bool kLine)
{
    // Only updates the display; chooseAdapter also passes the choice on.
    bar_->Kline1->setChecked(kLine);
    bar_->ELM3271->setChecked(!kLine);
    status_->setPanelText(4, kLine ? QStringLiteral("K-Line") : QStringLiteral("ELM327"));
}

void DiagnosisWindow::chooseAdapter(bool kLine)
{
    markAdapter(kLine);
    AdapterChoice::choose(kLine);
}

void DiagnosisWindow::Kline1Click()
{
    chooseAdapter(true);
}

void DiagnosisWindow::ELM3271Click()
{
    chooseAdapter(false);
}

void DiagnosisWindow::RxPopupMenu1Popup()
{
    // The marks are refreshed from the stored option at each opening; kind 0 is ELM327.
    bar_->Kline1->setChecked(Hub().Options.AdapterKind != 0);
    bar_->ELM3271->setChecked(Hub().Options.AdapterKind == 0);
}

void DiagnosisWindow::closeEvent(QCloseEvent* event)
{
    // The close box only stops the diagnosis; a close the program asked for goes through once it has ended.
    if (diagnosisRunning()) {
        if (!event->spontaneous())
            closeWhenEnded_ = true;
        SpeedButton2Click();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void DiagnosisWindow::closeWhenIdle()
{
    if (diagnosisRunning()) {
        // Set before the stop is requested, so the wish is already recorded if the diagnosis ends
        // during that call.
        closeWhenEnded_ = true;
        SpeedButton2Click();
        return;
    }
    close();
}

void DiagnosisWindow::diagnosisEnded()
{
    Hub().Idle = 1;
    if (closeWhenEnded_) {
        // Cleared first, or the end of a later diagnosis would close the window unasked.
        closeWhenEnded_ = false;
        close();
    }
}

void DiagnosisWindow::returnToMainWindow()
{
    // During a unit switch the main window is not brought up.
    if (Hub().SwitchingUnit != 0)
        return;
    ZoomAnimation::close(this);
    // The hook may be unset, hence the test.
    if (EngineServices().showMainWindow)
        EngineServices().showMainWindow();
}
