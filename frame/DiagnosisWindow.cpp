#include "frame/DiagnosisWindow.h"

#include "catalogue/CatalogueHooks.h"
#include "forms/DiagnosisToolBar.h"
#include "frame/AdapterChoice.h"
#include "frame/EngineHooks.h"
#include "frame/FrameTexts.h"
#include "frame/ReleaseLedger.h"
#include "frame/ReleaseTexts.h"
#include "frame/UnitLog.h"
#include "link/FileErrorText.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "widgets/FieldKeys.h"
#include "widgets/HotSpot.h"
#include "widgets/NotCurrentShade.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"
#include "widgets/ZoomAnimation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <utility>

using namespace frametexts;

namespace {

constexpr int kIntervalPanel = 3;
constexpr const char* kDiagnosisHolder = "diagnosis";

// The window shown while another window's diagnosis was still ending, to start once it has.
QPointer<DiagnosisWindow>& startAfterEnd()
{
    static QPointer<DiagnosisWindow> window;
    return window;
}

// The event on which a control acts: a spot held on a picture on its press (its release stops what the press
// started), a button on the release of its press (by the mouse or the space bar), any other control on the
// release of the mouse button.
bool actsOn(const QObject* control, const QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool spaceUp =
        type == QEvent::KeyRelease && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    const bool release = type == QEvent::MouseButtonRelease || spaceUp;
    if (!press && !release)
        return false;
    if (qobject_cast<const HotSpot*>(control))
        return press;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return release && button->isDown();
    return type == QEvent::MouseButtonRelease;
}

} // namespace

void DiagnosisWindow::setFrameControls(DiagnosisToolBar* bar, PanelStatusBar* status, QTabWidget* pages)
{
    bar_ = bar;
    status_ = status;
    // The pages, not their tabs.
    shade_ = new NotCurrentShade(pages->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The message panel is as wide as the longest message a diagnosis puts there.
    QStringList messages;
    for (const char* text : {kFileOpened, kFileOpenError, kConnecting, kDataReceived, kConnectFailed,
                             kDiagnosisEnded, kLinkLostRestoring, kLinkRestored})
        messages << t(text);
    status->fitPanelTo(1, messages);
    // The cycle time and the adapter show whole in theirs.
    status->fitPanelTo(kIntervalPanel, {t(kInterval) + QStringLiteral("9999") + t(kMs)});
    status->fitPanelTo(4, {QStringLiteral("K-Line"), QStringLiteral("ELM327")});
    // A longer message, such as the warning that an output may still be on, takes the room of the wide
    // panel beside it, so that it reads whole on any screen without hovering.
    status->lendRoomTo(1);
    chooseLogFile = UnitLog::fileDialog(this);
    errorBox = [this](const QString& caption, const QString& text, bool wait) {
        if (wait)
            DiagnosisToolBar::errorBox(this, caption, text);
        else
            DiagnosisToolBar::errorNote(this, caption, text);
    };
    connect(bar->SpeedButton1, &QToolButton::clicked, this, &DiagnosisWindow::SpeedButton1Click);
    connect(bar->SpeedButton2, &QToolButton::clicked, this, &DiagnosisWindow::SpeedButton2Click);
    connect(bar->SpeedButton3, &QToolButton::clicked, this, &DiagnosisWindow::SpeedButton3Click);
    connect(bar->SpeedButton7, &QToolButton::clicked, this, &DiagnosisWindow::SpeedButton7Click);
    connect(bar->N6, &QAction::triggered, this, &DiagnosisWindow::N6Click);
    connect(bar->Kline1, &QAction::triggered, this, &DiagnosisWindow::Kline1Click);
    connect(bar->ELM3271, &QAction::triggered, this, &DiagnosisWindow::ELM3271Click);
    connect(bar->RxPopupMenu1, &QMenu::aboutToShow, this, &DiagnosisWindow::RxPopupMenu1Popup);
}

void DiagnosisWindow::markAdapter(bool kLine)
{
    bar_->Kline1->setChecked(kLine);
    bar_->ELM3271->setChecked(!kLine);
    status_->setPanelText(4, kLine ? QStringLiteral("K-Line") : QStringLiteral("ELM327"));
    adapterMarked();
}

// Chosen first, so that what follows the mark sees the new choice.
void DiagnosisWindow::chooseAdapter(bool kLine)
{
    AdapterChoice::choose(kLine);
    markAdapter(kLine);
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
    bar_->Kline1->setChecked(Hub().Options.AdapterKind != 0);
    bar_->ELM3271->setChecked(Hub().Options.AdapterKind == 0);
}

void DiagnosisWindow::SpeedButton7Click()
{
    if (Catalogue().openCatalogue)
        Catalogue().openCatalogue();
}

// The settings may name another adapter now.
void DiagnosisWindow::N6Click()
{
    if (EngineServices().showOptionBox)
        EngineServices().showOptionBox();
    markAdapter(AdapterChoice::kLine());
}

// What a diagnosis of the window left due is no longer tried by it at the program's end.
DiagnosisWindow::~DiagnosisWindow()
{
    if (ledger_)
        ledger_->forget(this);
}

std::optional<ReleaseRole> DiagnosisWindow::releaseRole(std::optional<ReleasePlace> endRun)
{
    if (!ledger_) {
        qCritical("%s: no release ledger handed in, no diagnosis starts", qPrintable(objectName()));
        return std::nullopt;
    }
    return ReleaseRole{ledger_, this, windowTitle().trimmed().toStdString(), std::move(endRun)};
}

// ---- Status bar and progress bar --------------------------------------------------------------------

void DiagnosisWindow::makeProgressBar()
{
    if (!ProgressBar)
        ProgressBar = status_->makeProgressBar(2);
}

void DiagnosisWindow::clearStatusPanels(int count)
{
    for (int panel = 0; panel < count; ++panel)
        setStatusText(panel, QString());
}

void DiagnosisWindow::addUnitControls(const std::vector<QWidget*>& controls,
                                      UnitRequestControls::Condition condition)
{
    unitControls_.add(controls, std::move(condition));
}

// What was clicked before the window learnt of a lost link and still waits never goes out over the link that
// comes back: it is dropped and said now.
void DiagnosisWindow::setUnitConnected(bool connected)
{
    unitControls_.setConnected(connected);
    if (!connected)
        sayUnsent();
}

// The polling thread may have taken a loss the window has not heard of yet: its controls still show the
// link up, but the request would wait out the outage.
bool DiagnosisWindow::confirmedInTime(const char* notDone)
{
    if (unitControls_.connected() && pending_.everyLossHeard())
        return true;
    showWarning(t(notDone));
    return false;
}

void DiagnosisWindow::sayUnsent()
{
    if (const QString unsent = pending_.takeUnsent(); !unsent.isEmpty())
        showWarning(unsent);
}

void DiagnosisWindow::setUnitRefusing(bool refusing)
{
    unitRefusing_ = refusing;
    unitControls_.setRefusing(refusing);
    showReadoutsCurrent();
}

void DiagnosisWindow::setReadoutsCurrent(bool current)
{
    linkCurrent_ = current;
    showReadoutsCurrent();
}

void DiagnosisWindow::holdReadouts(bool held)
{
    readoutsHeld_ = held;
    showReadoutsCurrent();
}

void DiagnosisWindow::readoutsNoLongerPolled()
{
    readoutsStopped_ = true;
    showReadoutsCurrent();
}

void DiagnosisWindow::showReadoutsCurrent()
{
    const bool current = linkCurrent_ && !readoutsHeld_ && !readoutsStopped_ && !unitRefusing_;
    if (current == readoutsCurrent_)
        return;
    readoutsCurrent_ = current;
    shade_->shade(!current);
    if (!current)
        status_->setPanelText(kIntervalPanel, QString());
    emit readoutsCurrentChanged(current);
}

void DiagnosisWindow::setStatusText(int panel, const QString& text)
{
    if (panel == 1)
        messageWrites_->fetch_add(1, std::memory_order_relaxed);
    // No cycle time passes for a live one while the link is lost.
    if (panel == kIntervalPanel && !readoutsCurrent_)
        return;
    status_->setPanelText(panel, text);
}

void DiagnosisWindow::setProgress(int position)
{
    if (!ProgressBar)
        return;
    ProgressBar->setVisible(position >= 0);
    if (position >= 0)
        ProgressBar->setValue(position);
}

// ---- Thread host --------------------------------------------------------------------------------------

// The adapter panel names the adapter this diagnosis uses, whatever changed the settings since the window
// came up.
void DiagnosisWindow::ShowSearching()
{
    markAdapter(Live().KLineAdapter);
    readoutsHeld_ = false;
    readoutsStopped_ = false;
    setUnitRefusing(false);
    // The unit the user chose: what is clicked while it is read goes out with the first pass.
    unitControls_.setTold(true);
    setReadoutsCurrent(true);
    bar_->showRunning(true);
    setStatusText(0, t(kSearchingAdapter));
}

void DiagnosisWindow::ShowConnecting(const QString& portText)
{
    setStatusText(0, portText);
    setStatusText(1, t(kConnecting));
}

void DiagnosisWindow::forgetReadOuts()
{
    readOuts_.putBack();
    ClearErrorGrid();
}

void DiagnosisWindow::ClearErrorGrid()
{
    if (StringGrid* grid = errorGrid())
        emptyCodeGrid(grid);
}

void DiagnosisWindow::emptyCodeGrid(StringGrid* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->clearRow(r);
    grid->setRowCount(1);
}

void DiagnosisWindow::showWarning(const QString& text)
{
    if (EngineServices().showWarning)
        EngineServices().showWarning(text);
}

// The short message goes by in a moment; the end's status keeps it until the next start.
void DiagnosisWindow::sayOutputsLeftOn()
{
    outputsLeftOn_ = true;
    showWarning(t(releasetexts::kOutputMayBeOn));
}

// Three lines and more, and the diagnosis goes on over the status: a short message would cut it, and be gone
// in a moment.
void DiagnosisWindow::releaseRefused(const QString& text)
{
    showErrorNote(t(releasetexts::kReleaseRefusedCaption), text);
}

void DiagnosisWindow::releaseTaken()
{
    const QString caption = t(releasetexts::kReleaseRefusedCaption);
    for (QMessageBox* box : findChildren<QMessageBox*>())
        if (box->windowTitle() == caption)
            box->close();
}

void DiagnosisWindow::showErrorBox(const QString& caption, const QString& text)
{
    if (errorBox)
        errorBox(caption, text, true);
}

void DiagnosisWindow::showErrorNote(const QString& caption, const QString& text)
{
    if (errorBox)
        errorBox(caption, text, false);
}

// ---- Diagnosis ------------------------------------------------------------------------------------------

LinkOwner DiagnosisWindow::takeLink()
{
    LinkOwner owner(kDiagnosisHolder);
    if (!owner) {
        const QString busy = QString::fromUtf8(LinkOwner::busyText().data(),
                                               static_cast<qsizetype>(LinkOwner::busyText().size()));
        showWarning(busy);
        // Said also where it lasts, with the port the other operation holds.
        const std::string port = COMPortFunc.PortOpen() ? COMPortFunc.PortName() : std::string();
        setStatusText(1, t(kConnectFailed));
        setStatusText(2, port.empty() ? busy : busy + QStringLiteral(": ") + QString::fromStdString(port));
    }
    return owner;
}

void DiagnosisWindow::showDiagnosisEnd(const QString& portStatus, bool connected, bool keepOutcome)
{
    setProgress(-1);
    readoutsNoLongerPolled();
    unitControls_.setConnected(false);
    setStatusText(0, portStatus);
    if (std::exchange(outputsLeftOn_, false))
        setStatusText(1, t(releasetexts::kOutputMayBeOn));
    else if (!connected)
        setStatusText(1, t(kConnectFailed));
    else if (!keepOutcome)
        setStatusText(1, t(kDiagnosisEnded));
    bar_->showRunning(false);
}

void DiagnosisWindow::saveLog(std::string_view logName, ExchangeLog::AfterCopy after)
{
    const UnitLog::SaveMessage result = UnitLog::saveToChosenFile(logName, after, chooseLogFile);
    if (result.fileError)
        showErrorBox(QString::fromUtf8(FileErrorText::kCaption), result.text);
    else if (!result.text.isEmpty())
        showWarning(result.text);
    if (Hub().LogFile.isOpen() && Hub().LogFile.path() == UnitLog::path(logName))
        setStatusText(1, t(kFileOpened));
}

// ---- Keys ---------------------------------------------------------------------------------------------

bool DiagnosisWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (clickRefused(watched, event))
        return true;
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if ((press || release) && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && widget->isWindow() == (widget == this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A text field keeps what it types and its editing keys; the window's keys act elsewhere.
            if (FieldKeys::takesKey(focusWidget(), *key))
                return false;
            return press ? handleKey(key) : handleKeyRelease(key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A click on a control of the unit's while the polling thread has taken a loss this window has not heard of
// yet (the control still on) is refused as a confirmed request is: it never reaches the control.
bool DiagnosisWindow::clickRefused(QObject* watched, const QEvent* event)
{
    if (!actsOn(watched, event) || !unitControls_.holds(watched) || confirmedInTime(kRequestNotSent))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(watched))
        button->setDown(false);
    return true;
}

bool DiagnosisWindow::keyClicks(QWidget* control)
{
    return control->isEnabled() && (!unitControls_.holds(control) || confirmedInTime(kRequestNotSent));
}

// ---- Closing --------------------------------------------------------------------------------------------

void DiagnosisWindow::closeEvent(QCloseEvent* event)
{
    // The close box only stops the diagnosis; a close the program asked for goes through once it has ended.
    if (diagnosisRunning()) {
        if (!event->spontaneous())
            closeWhenAsked();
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
        closeWhenAsked();
        SpeedButton2Click();
        return;
    }
    close();
}

void DiagnosisWindow::closeWhenAsked()
{
    closeWhenEnded_ = true;
    closeForSwitch_ = Hub().SwitchingUnit != 0;
}

void DiagnosisWindow::diagnosisEnded()
{
    Hub().Idle = 1;
    if (closeWhenEnded_) {
        closeWhenEnded_ = false;
        close();
        closeForSwitch_ = false;
    }
    // After this window's own closing steps, which the next one's start must not find half done.
    if (QPointer<DiagnosisWindow> next = std::exchange(startAfterEnd(), nullptr); next && next != this)
        QTimer::singleShot(0, next, [next] {
            if (next->isVisible() && !next->diagnosisRunning())
                next->SpeedButton1Click();
        });
}

void DiagnosisWindow::startOnShow()
{
    if (!Live().AutoStart)
        return;
    if (LinkOwner::holder() == kDiagnosisHolder && !diagnosisRunning()) {
        startAfterEnd() = this;
        return;
    }
    SpeedButton1Click();
}

void DiagnosisWindow::returnToMainWindow()
{
    if (Hub().SwitchingUnit != 0 || closeForSwitch_)
        return;
    ZoomAnimation::close(this);
    if (EngineServices().showMainWindow)
        EngineServices().showMainWindow();
}
