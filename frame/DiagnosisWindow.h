#pragma once

#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "frame/ReadOuts.h"
#include "frame/ReleaseRunner.h"
#include "frame/UnitRequestControls.h"
#include "link/LinkOwner.h"
#include "platform/ExchangeLog.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QCloseEvent;
class QKeyEvent;
class QProgressBar;
class QTabWidget;
class NotCurrentShade;
class PanelStatusBar;
class StringGrid;
struct DiagnosisToolBar;

// What the engine window and every unit window share around the diagnosis they run: the tool bar's
// common buttons and menu items, the status bar and progress bar, the host steps of the polling thread,
// the log saving, the keys' way to the window, the read-outs shown as not current while the link is lost,
// and the closing. A close while it runs only asks it to stop and keeps the window; a close the program
// asked for (a catalogue switch) goes through once the thread has ended. The close that goes through shows
// the main window again, unless the catalogue is replacing this window by another (Hub().SwitchingUnit). The
// adapter menu marks the adapter in use, and the status bar names it.
class DiagnosisWindow : public QWidget, public PollingHost, public ReleaseRunner
{
    Q_OBJECT
  public:
    using QWidget::QWidget;
    ~DiagnosisWindow() override;

    QProgressBar* ProgressBar = nullptr; // shown while the link is being restored, when the window has one
    // Chooses the file "Сохранить лог" writes to; empty = cancelled. A file dialog by default.
    std::function<QString()> chooseLogFile;
    // Shows an error box; with `wait` it returns when the box is closed (a modal message box by default),
    // else at once, the box staying until it is closed.
    std::function<void(const QString& caption, const QString& text, bool wait)> errorBox;

    bool diagnosisRunning() const override = 0;
    virtual void SpeedButton1Click() = 0; // start (F1)
    virtual void SpeedButton2Click() = 0; // stop (Esc)
    virtual void SpeedButton3Click() = 0; // save log (Alt+S)
    virtual void FormClose() = 0;
    // The program's releases: what a diagnosis of the window switches on is due there until the unit takes
    // its release. Handed in before the first start; a window handed none starts no diagnosis.
    void setReleaseLedger(ReleaseLedger& ledger) { ledger_ = &ledger; }
    void SpeedButton7Click(); // unit choice
    void N6Click();           // settings

    void Kline1Click();
    void ELM3271Click();
    void RxPopupMenu1Popup();

    // PollingHost: the steps every window takes alike.
    void ShowSearching() override;
    void ShowConnecting(const QString& portText) override;
    void ClearErrorGrid() override;
    void setStatusText(int panel, const QString& text) override;
    void setProgress(int position) override;
    void showWarning(const QString& text) override;
    void sayOutputsLeftOn() override;
    void releaseRefused(const QString& text) override;
    void releaseTaken() override;
    void showErrorBox(const QString& caption, const QString& text) override;
    void showErrorNote(const QString& caption, const QString& text) override;
    void setUnitConnected(bool connected) override;
    // A refusing unit's read-outs are not current, and its controls off, until it answers again.
    void setUnitRefusing(bool refusing) override;
    void setUnitTold(bool told) override { unitControls_.setTold(told); }
    // Not current: the pages are shaded and the interval panel shows no figure until they are current again
    // (a new diagnosis, or data read over the restored link). readoutsCurrentChanged tells the window's
    // parts that keep their own history (charts). The read-outs are not current either while nothing polls
    // them: from the user's stop until a new diagnosis starts, and while held (holdReadouts).
    void setReadoutsCurrent(bool current) override;
    void holdReadouts(bool held) override;
    bool readoutsCurrent() const { return readoutsCurrent_; }
    // The link's part of it: the unit answers (no missed answers, no lost link).
    bool unitAnswering() const { return linkCurrent_; }
    void forgetReadOuts() override;
    QObject* hostContext() override { return this; }
    std::shared_ptr<const std::atomic<unsigned>> messageWrites() const override { return messageWrites_; }
    bool unitConnected() const { return unitControls_.connected(); }
    // Connected, and the answers told the window's own unit where they can.
    bool unitAskable() const { return unitControls_.connected() && unitControls_.told(); }
    // The unit refuses the window's reads, or is another unit (setUnitRefusing).
    bool unitRefusing() const { return unitRefusing_; }

  signals:
    void readoutsCurrentChanged(bool current);

  protected:
    // The window's tool bar, status bar and pages, once laid out; connects the tool bar's common controls.
    void setFrameControls(DiagnosisToolBar* bar, PanelStatusBar* status, QTabWidget* pages);
    // The adapter's mark in the menu and its name in the status bar; then the window's controls that depend
    // on the adapter follow it (adapterMarked).
    void markAdapter(bool kLine);
    // The adapter may be another now (shown, chosen, or taken by a start): controls that only one kind of
    // adapter can serve follow the one in use (TCOMPortFunc::OpenAdapter). None by default.
    virtual void adapterMarked() {}
    // The trouble-code grid ClearErrorGrid empties; none by default.
    virtual StringGrid* errorGrid() { return nullptr; }
    // A trouble-code grid emptied: its cells cleared, one row left.
    static void emptyCodeGrid(StringGrid* grid);
    // The progress bar in the status bar, made once.
    void makeProgressBar();
    // Empties the first `count` status panels.
    void clearStatusPanels(int count);
    // Controls whose only effect is a request to the unit: enabled only while it is connected (and while
    // their own condition holds, when they have one). unitControlsChanged() after a condition changed.
    void addUnitControls(const std::vector<QWidget*>& controls,
                         UnitRequestControls::Condition condition = {});
    void unitControlsChanged() { unitControls_.update(); }
    // What the window shows that was read from the unit: forgotten at every start and restored link.
    ReadOuts& readOuts() { return readOuts_; }
    // A click's request the polling thread is yet to send: a stop waits for it, and one dropped unsent is
    // said with its text (a write's own failure text; frametexts::kRequestNotSent for the others).
    void trackRequest(PendingRequests::Request request) { pending_.add(std::move(request)); }
    void trackRequest(std::atomic<int32_t>& member, const char* notDone) { pending_.add(member, notDone); }
    void trackRequest(std::atomic<int32_t>& word, PendingRequests::KindTexts kinds)
    {
        pending_.add(word, std::move(kinds));
    }
    PendingRequests& pendingRequests() { return pending_; }
    // A request the user has just confirmed in a box or a dialog, or asked with a click (on a control of the
    // unit's, addUnitControls, or elsewhere), may be left for the polling thread only while the unit is
    // connected: one given after the link was lost, also before the window heard of it, is refused at once,
    // said with notDone (false), and never kept for a restored link.
    bool confirmedInTime(const char* notDone);
    // A key of the window's that does what a control does: whether the control takes it now. It is on, and,
    // where it is one of the unit's controls, no loss this window has not heard of refuses it as it refuses
    // a click (said).
    bool keyClicks(QWidget* control);

    // The link for a new diagnosis; when another user holds it, says so and gives an empty owner.
    LinkOwner takeLink();
    // The end of a diagnosis on the controls: progress hidden, the port's status, the outcome (a kept
    // outcome panel leaves its text), the tool bar idle again.
    void showDiagnosisEnd(const QString& portStatus, bool connected, bool keepOutcome = false);
    // "Сохранить лог": the window's log copied to the chosen file, the outcome shown.
    void saveLog(std::string_view logName, ExchangeLog::AfterCopy after);

    // Every key of the window is seen here before the focused control: true when consumed. A consumed
    // key-down does not reach the control. A focused text field keeps every key it handles itself
    // (FieldKeys); the window's handlers see only the others, among them F-keys, Esc and Alt+any key.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual bool handleKey(QKeyEvent* key) = 0;
    virtual bool handleKeyRelease(QKeyEvent*) { return false; }

    void closeEvent(QCloseEvent* event) override;
    // A close the program asks for: made at once, or once the running diagnosis has ended.
    void closeWhenIdle();
    // A new diagnosis starts: no close is waiting for it.
    void keepOpen() { closeWhenEnded_ = false; }
    // The user asked the diagnosis to stop, or it ended: the read-outs are no longer polled.
    void readoutsNoLongerPolled();
    // The diagnosis has ended: the program is idle, and a close asked for meanwhile is made. A window that
    // waited at its showing for this diagnosis to give up the link starts its own.
    void diagnosisEnded();
    // At the showing: the diagnosis starts when the settings say so. When the catalogue has just stopped
    // another window's diagnosis for this one, it starts once that one has ended and left the link.
    void startOnShow();
    // The last step of FormClose: the closing animation and the main window, unless switching units.
    void returnToMainWindow();
    // How a diagnosis of the window takes part in the program's releases (none: no ledger was handed in);
    // endRun: the program's end's try at the place given.
    std::optional<ReleaseRole> releaseRole(std::optional<ReleasePlace> endRun);

  private:
    DiagnosisToolBar* bar_ = nullptr;
    ReleaseLedger* ledger_ = nullptr;
    PanelStatusBar* status_ = nullptr;
    bool closeWhenEnded_ = false;
    bool closeForSwitch_ = false; // the close waiting is the catalogue's, replacing this window by another
    bool readoutsCurrent_ = true; // what the pages show
    bool linkCurrent_ = true;     // the link's say (setReadoutsCurrent)
    bool readoutsHeld_ = false;
    bool readoutsStopped_ = false;
    bool unitRefusing_ = false;
    bool outputsLeftOn_ = false; // said by the end, in place of how the diagnosis ended
    NotCurrentShade* shade_ = nullptr;
    UnitRequestControls unitControls_;
    ReadOuts readOuts_;
    PendingRequests pending_;
    std::shared_ptr<std::atomic<unsigned>> messageWrites_ = std::make_shared<std::atomic<unsigned>>(0);

    void chooseAdapter(bool kLine);
    bool clickRefused(QObject* watched, const QEvent* event);
    void sayUnsent();
    void showReadoutsCurrent();
    void closeWhenAsked();
};
