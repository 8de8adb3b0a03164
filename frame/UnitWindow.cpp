#include "frame/UnitWindow.h"

#include "frame/UnitFrameTexts.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "widgets/ComboWholeText.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"
#include "widgets/ZoomAnimation.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>

UnitWindow::UnitWindow(const Frame& frame, QWidget* parent)
    : DiagnosisWindow(parent), logName_(frame.LogName), hasProgressBar_(frame.HasProgressBar)
{
    ui.setupUi(this, frame.Name, frame.Pages);
    setFrameControls(&ui, ui.StatusBar1, ui.PageControl);
    setWindowState(Qt::WindowMaximized);
    connectControls();
    qApp->installEventFilter(this);
}

UnitWindow::~UnitWindow()
{
    qApp->removeEventFilter(this);
    stopAndJoinThread();
}

void UnitWindow::stopAndJoinThread()
{
    if (thread_)
        thread_->stopAndJoin();
    if (placeholder_)
        placeholder_->stopAndJoin();
}

int UnitWindow::pageCount() const
{
    return ui.PageControl->count();
}

void UnitWindow::connectControls()
{
    connect(ui.PageControl, &QTabWidget::currentChanged, this,
            [this](int page) { ActivePage = std::max(page, 0); });
}

void UnitWindow::registerCommands(std::initializer_list<std::atomic<int32_t>*> commands)
{
    commands_.insert(commands_.end(), commands.begin(), commands.end());
}

void UnitWindow::showCodeRows(StringGrid* grid, const std::vector<UnitCodeRow>& rows)
{
    grid->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        grid->setCell(0, static_cast<int>(r), QString::fromStdString(rows[r].Code));
        grid->setCell(1, static_cast<int>(r), QString::fromStdString(rows[r].Text));
    }
}

void UnitWindow::clearCommands()
{
    for (std::atomic<int32_t>* command : commands_)
        command->store(0);
}

// ---- Showing and closing ------------------------------------------------------------------------------

void UnitWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        if (!listsFitted_)
            fitLists();
        ui.holdPages(this, freeSpace());
        FormShow();
    }
}

// A list narrower than some of its items opens wide enough to show each whole; done once the unit has laid
// its controls out, and kept as their items change.
void UnitWindow::fitLists()
{
    for (QWidget* page : ui.Page)
        for (QComboBox* list : page->findChildren<QComboBox*>())
            ComboWholeText::follow(list);
    listsFitted_ = true;
}

// The screen's space for the window's contents: its available part less the window's frame, as far as the
// window manager has told it.
QSize UnitWindow::freeSpace() const
{
    const QScreen* shown = screen();
    if (!shown)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return shown->availableGeometry().size() - (frameGeometry().size() - size());
}

void UnitWindow::FormShow()
{
    ZoomAnimation::open(this);
    // Every window shows the restoring of a lost link.
    makeProgressBar();
    clearCommands();
    resetOnShow();
    markAdapter(Hub().Options.AdapterKind == akKLine);
    ActivePage = std::max(ui.PageControl->currentIndex(), 0);
    startOnShow();
}

void UnitWindow::FormClose()
{
    if (hasProgressBar_) {
        delete ProgressBar;
        ProgressBar = nullptr;
    } else {
        clearStatusPanels(2);
        // The unit's lists are back at their first item at the next showing.
        for (QWidget* page : ui.Page)
            for (QComboBox* list : page->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
                if (list->count() > 0)
                    list->setCurrentIndex(0);
    }
    returnToMainWindow();
}

// ---- Diagnosis control ----------------------------------------------------------------------------------

void UnitWindow::SpeedButton1Click()
{
    if (diagnosisRunning())
        return;
    LinkOwner owner = takeLink();
    if (!owner)
        return;
    prepareStart();
    if (exchangesWithUnit())
        startPolling(std::move(owner), std::nullopt);
    else
        startPlaceholder(std::move(owner));
}

bool UnitWindow::startReleaseRun(const ReleasePlace& place)
{
    if (diagnosisRunning() || !exchangesWithUnit())
        return false;
    LinkOwner owner = takeLink();
    if (!owner)
        return false;
    prepareStart();
    startPolling(std::move(owner), place);
    return thread_ != nullptr;
}

void UnitWindow::prepareStart()
{
    clearCommands();
    clearPreviousRun();
    resetOnStart();
    keepOpen();
    Hub().Idle = 0;
}

// Nothing of the previous diagnosis may pass for this one's, also when this one fails: its failure reason,
// its read-outs and its trouble codes go, and what is read once a run is due again.
void UnitWindow::clearPreviousRun()
{
    setStatusText(2, QString());
    writeFailure_.clear();
    forgetReadOuts();
    readOuts().readsDue();
}

void UnitWindow::startPolling(LinkOwner owner, std::optional<ReleasePlace> endRun)
{
    UnitPollingThread::Setup setup;
    setup.Host = this;
    setup.Unit.LogName = logName_;
    setup.Unit.ConnectFailedLine = unitframetexts::kLogConnectFailed;
    setup.Unit.ConnectedLine = unitframetexts::kLogConnected;
    setup.Unit.LostWithoutStoredAnswer = false;
    setup.Unit.ExchangeTimeEnd = "\n"; // a unit's log has no blank line after it, the engine's has
    setup.ActivePage = &ActivePage;
    setup.Answer.Context = this;
    setup.Owner = std::move(owner);
    setup.Pending = &pendingRequests();
    std::optional<ReleaseRole> releases = releaseRole(std::move(endRun));
    if (releases)
        setup.Releases = std::move(*releases);
    setup.WindowReadOuts = &readOuts();
    thread_ = releases ? makeThread(std::move(setup)) : nullptr;
    if (thread_)
        thread_->start();
    else
        diagnosisEnded(); // nothing runs: the link went back with the setup, and the program is idle again
}

std::unique_ptr<UnitPollingThread> UnitWindow::makeThread(UnitPollingThread::Setup)
{
    return nullptr;
}

// The link was free, so the start goes on; nothing is exchanged, so it is not held.
void UnitWindow::startPlaceholder(LinkOwner owner)
{
    owner.release();
    placeholder_ = std::make_unique<PlaceholderThread>(this, logName_);
    placeholder_->start();
}

void UnitWindow::SpeedButton2Click()
{
    if (thread_)
        thread_->stopAfterClicks();
    if (placeholder_)
        placeholder_->terminate();
    if (diagnosisRunning())
        readoutsNoLongerPolled();
}

void UnitWindow::ThreadEndHook()
{
    diagnosisEnded();
}

// The unit's own log is copied to the chosen file and emptied only when the copy succeeded.
void UnitWindow::SpeedButton3Click()
{
    saveLog(logName_, ExchangeLog::AfterCopy::Empty);
}

// ---- Thread host --------------------------------------------------------------------------------------

void UnitWindow::FinishDiagnosis(const QString& portStatus, bool connected)
{
    if (thread_) {
        thread_->join();
        thread_.reset();
    }
    if (placeholder_) {
        placeholder_->join();
        placeholder_.reset();
    }
    // A failed write, else a lost link, stays on show; the write's failure also over a unit that was not
    // reached again before the stop.
    const bool writeFailed = !writeFailure_.isEmpty();
    if (writeFailed)
        setStatusText(1, writeFailure_);
    const bool kept = writeFailed || ui.StatusBar1->panelText(1) == t(unitframetexts::kLinkLostPanel);
    showDiagnosisEnd(portStatus, connected || writeFailed, kept);
    ThreadEndHook();
}

// Said now, and again by the end of the diagnosis, whatever the link said meanwhile.
void UnitWindow::showWriteFailure(const QString& failure)
{
    writeFailure_ = failure;
    if (!failure.isEmpty())
        setStatusText(1, failure);
}
