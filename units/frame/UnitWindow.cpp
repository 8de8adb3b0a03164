/*
 * Provides the common frame of the diagnosis windows: it shows the window, starts and ends the
 * polling thread and displays the progress that thread reports. A start builds the shared part of
 * the setup and leaves the rest to makeThread of the derived window. A stop is only a request;
 * FinishDiagnosis joins and frees the thread. ActivePage and the registered commands are the state
 * that window and thread share.
 */
#include "units/frame/UnitWindow.h"

#include "catalogue/CatalogueHooks.h"
#include "engine/EngineHooks.h"
#include "engine/UnitLog.h"
#include "engine/decode/EngineTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "units/frame/UnitFrameTexts.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"
#include "widgets/ZoomAnimation.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

using namespace enginetexts;

namespace {

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

UnitWindow::UnitWindow(const Frame& frame, QWidget* parent)
    : DiagnosisWindow(parent), logName_(frame.LogName), hasProgressBar_(frame.HasProgressBar)
{
    // Has to come first, because the lines below use the widgets it creates.
    ui.setupUi(this, frame.Name, frame.Pages);
    setFrameControls(&ui, ui.StatusBar1);
    setWindowState(Qt::WindowMaximized);
    chooseLogFile = UnitLog::fileDialog(this);
    connectControls();
    qApp->installEventFilter(this);
}

UnitWindow::~UnitWindow()
{
    // Undoes the constructor's installation before the window is taken apart.
    qApp->removeEventFilter(this);
    stopAndJoinThread();
}

// Does nothing without a thread. The thread object is kept, so when a derived destructor has
// already called this, the base destructor calls stopAndJoin on it a second time.
void UnitWindow::stopAndJoinThread()
{
    if (thread_)
        thread_->stopAndJoin();
}

int UnitWindow::pageCount() const
{
    return ui.PageControl->count();
}

void UnitWindow::connectControls()
{
    connect(ui.SpeedButton1, &QToolButton::clicked, this, &UnitWindow::SpeedButton1Click);
    connect(ui.SpeedButton2, &QToolButton::clicked, this, &UnitWindow::SpeedButton2Click);
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &UnitWindow::SpeedButton3Click);
    connect(ui.SpeedButton7, &QToolButton::clicked, this, &UnitWindow::SpeedButton7Click);
    connect(ui.N6, &QAction::triggered, this, &UnitWindow::N6Click);
    connect(ui.Kline1, &QAction::triggered, this, &UnitWindow::Kline1Click);
    connect(ui.ELM3271, &QAction::triggered, this, &UnitWindow::ELM3271Click);
    connect(ui.RxPopupMenu1, &QMenu::aboutToShow, this, &UnitWindow::RxPopupMenu1Popup);
    // The signal reports -1 when no page is left, which is stored as 0 so that the thread reads a
    // valid page number.
    connect(ui.PageControl, &QTabWidget::currentChanged, this,
            [this](int page) { ActivePage = std::max(page, 0); });
}

// Only the addresses are kept, so the commands must live as long as the window uses them.
void UnitWindow::registerCommands(std::initializer_list<std::atomic<int32_t>*> commands)
{
    commands_.insert(commands_.end(), commands.begin(), commands.end());
}

// Runs on showing and before each start, so a command left over from an earlier diagnosis does not
// reach the next thread.
void UnitWindow::clearCommands()
{
    for (std::atomic<int32_t>* command : commands_)
        command->store(0);
}

// ---- Showing and closing ------------------------------------------------------------------------------

void UnitWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would clear the commands and reset the read-outs in the
    // middle of a diagnosis.
    if (!event->spontaneous()) {
        ui.holdPages(this, freeSpace());
        FormShow();
    }
}

// The screen's space for the window's contents: its available part less the window's frame, as far as the
// window manager has told it.
QSize UnitWindow::freeSpace() const
{
    const QScreen* shown = screen();
    if (!shown)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // With 1920 x 1040 available and a frame 16 x 39 larger than the contents, 1904 x 1001 is
    // left.
    return shown->availableGeometry().size() - (frameGeometry().size() - size());
}

void UnitWindow::FormShow()
{
    ZoomAnimation::open(this);
    // Made only when there is none; FormClose deletes the bar and sets the pointer to null, so the
    // next showing makes a new one.
    if (hasProgressBar_ && !ProgressBar)
        ProgressBar = ui.StatusBar1->makeProgressBar(2);
    clearCommands();
    resetOnShow();
    markAdapter(Hub().Options.AdapterKind == akKLine);
    // Read directly, because currentChanged is not emitted when the page stays the same.
    ActivePage = std::max(ui.PageControl->currentIndex(), 0);
    // Comes last, so that an automatic start finds the window already reset.
    if (Live().AutoStart)
        SpeedButton1Click();
}

void UnitWindow::FormClose()
{
    if (ProgressBar) {
        delete ProgressBar;
        ProgressBar = nullptr;
    } else {
        setStatusText(0, QString());
        setStatusText(1, QString());
    }
    returnToMainWindow();
}

// ---- Diagnosis control ----------------------------------------------------------------------------------

void UnitWindow::SpeedButton1Click()
{
    if (diagnosisRunning())
        return;
    // The link is claimed before anything is changed, so a refused start leaves the commands and
    // read-outs alone.
    LinkOwner owner("diagnosis");
    if (!owner) {
        showWarning(QString::fromUtf8(LinkOwner::busyText().data(),
                                      static_cast<qsizetype>(LinkOwner::busyText().size())));
        return;
    }
    clearCommands();
    resetOnStart();
    keepOpen();
    Hub().Idle = 0;
    // These are the values common to all units. makeThread adds the unit's address and decoder and
    // may replace a default, as the power-steering windows do with ConnectedLine.
    UnitPollingThread::Setup setup;
    setup.Host = this;
    setup.Unit.LogName = logName_;
    setup.Unit.ConnectFailedLine = unitframetexts::kLogConnectFailed;
    setup.Unit.ConnectedLine = unitframetexts::kLogConnected;
    setup.ActivePage = &ActivePage;
    setup.Answer.Context = this;
    // The claim moves into the setup and so outlasts this method.
    setup.Owner = std::move(owner);
    thread_ = makeThread(std::move(setup));
    if (thread_)
        thread_->start();
}

void UnitWindow::SpeedButton2Click()
{
    // Does not wait, so the window stays responsive; the thread object remains in thread_ until
    // FinishDiagnosis.
    if (thread_)
        thread_->terminate();
}

void UnitWindow::ThreadEndHook()
{
    diagnosisEnded();
}

// The unit's own log is copied to the chosen file and emptied only when the copy succeeded.
void UnitWindow::SpeedButton3Click()
{
    const QString result = UnitLog::saveToChosenFile(logName_, ExchangeLog::AfterCopy::Empty, chooseLogFile);
    if (!result.isEmpty())
        showWarning(result);
    // The panel is written only if the open log is this window's own, since another log may be the
    // one in use.
    if (Hub().LogFile.isOpen() && Hub().LogFile.path() == UnitLog::path(logName_))
        setStatusText(1, t(kFileOpened));
}

void UnitWindow::SpeedButton7Click()
{
    if (Catalogue().openCatalogue)
        Catalogue().openCatalogue();
}

void UnitWindow::N6Click()
{
    if (EngineServices().showOptionBox)
        EngineServices().showOptionBox();
}

// ---- Thread host --------------------------------------------------------------------------------------

void UnitWindow::ShowSearching()
{
    ui.showRunning(true);
    setStatusText(0, t(kSearchingAdapter));
}

void UnitWindow::ShowConnecting(const QString& portText)
{
    setStatusText(0, portText);
    setStatusText(1, t(kConnecting));
}

void UnitWindow::ClearErrorGrid()
{
    StringGrid* grid = errorGrid();
    if (!grid)
        return;
    // The rows are emptied before the count is cut, so the one row that remains is blank.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->clearRow(r);
    grid->setRowCount(1);
}

void UnitWindow::FinishDiagnosis(const QString& portStatus, bool connected)
{
    // The join comes before the reset, so the object is not destroyed while its thread still runs.
    if (thread_) {
        thread_->join();
        thread_.reset();
    }
    setProgress(-1);
    setStatusText(0, portStatus);
    // After a connection that broke off, the link-lost text stays in the panel instead of being
    // replaced by the normal ending.
    if (!connected)
        setStatusText(1, t(kConnectFailed));
    else if (ui.StatusBar1->panelText(1) != t(unitframetexts::kLinkLostPanel))
        setStatusText(1, t(kDiagnosisEnded));
    ui.showRunning(false);
    // Called last, when the thread is gone and the buttons are back in their idle state.
    ThreadEndHook();
}

void UnitWindow::setStatusText(int panel, const QString& text)
{
    ui.StatusBar1->setPanelText(panel, text);
}

void UnitWindow::setProgress(int position)
{
    // Windows without a progress bar ignore the call; a negative position hides the bar.
    if (!ProgressBar)
        return;
    ProgressBar->setVisible(position >= 0);
    if (position >= 0)
        ProgressBar->setValue(position);
}

void UnitWindow::showWarning(const QString& text)
{
    // Without a registered hook the text is dropped.
    if (EngineServices().showWarning)
        EngineServices().showWarning(text);
}

void UnitWindow::showErrorBox(const QString& caption, const QString& text)
{
    DiagnosisToolBar::errorBox(this, caption, text);
}
