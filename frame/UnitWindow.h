#pragma once

#include "forms/UnitFrameUi.h"
#include "frame/DiagnosisWindow.h"
#include "frame/PlaceholderThread.h"
#include "frame/UnitCodeRow.h"
#include "frame/UnitPollingThread.h"
#include "link/LinkOwner.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QKeyEvent;

// The window every non-engine unit is built on. It lays out the tool bar, the pages and the status bar,
// starts and stops the unit's polling thread (which it owns and joins), saves the unit's own log, opens
// the unit catalogue and the settings, switches the adapter, and handles the keys every unit window
// shares. A unit derives from it, lays its controls out on ui.Page[i], registers its one-shot command
// members, and gives its polling thread through makeThread(). A unit this program cannot talk to says so
// through exchangesWithUnit(): its diagnosis then only opens its log (PlaceholderThread). It closes as
// the engine window does (DiagnosisWindow).
class UnitWindow : public DiagnosisWindow
{
    Q_OBJECT
  public:
    // The unit's row of the window table.
    struct Frame
    {
        const char* Name = "";          // the window's design name
        std::vector<const char*> Pages; // tab captions; one page each
        bool HasProgressBar = false;    // shown while the link is being restored
        std::string LogName;            // LOG/<LogName>.log
    };

    // A unit's tab captions (its texts' page list) as the frame row takes them.
    static std::vector<const char*> pages(std::span<const char* const> captions)
    {
        return {captions.begin(), captions.end()};
    }

    explicit UnitWindow(const Frame& frame, QWidget* parent = nullptr);
    ~UnitWindow() override;

    UnitFrameUi ui;
    std::atomic<int> ActivePage{0}; // the page, mirrored for the polling thread

    bool diagnosisRunning() const override { return thread_ || placeholder_; }
    int pageCount() const;
    const std::string& logName() const { return logName_; }

    // Steps of the window (design names).
    void FormShow();
    void FormClose() override;
    void SpeedButton1Click() override; // start (F1)
    bool startReleaseRun(const ReleasePlace& place) override;
    void SpeedButton2Click() override; // stop (Esc)
    void SpeedButton3Click() override; // save log (Alt+S)
    // The polling thread has ended: Close enabled again, Idle set. A unit may add to it.
    virtual void ThreadEndHook();

    // PollingHost: the unit's own part.
    void FinishDiagnosis(const QString& portStatus, bool connected) override;
    void showWriteFailure(const QString& failure) override;

  protected:
    // The unit's polling thread; base carries the host, the page mirror and the link. None by default: a
    // unit that exchanges nothing has none.
    virtual std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base);
    // False: the diagnosis exchanges nothing with the unit, and makeThread is not asked. It opens the
    // window's log, tells a K-Line user that the unit needs the ELM327 adapter, and ends.
    virtual bool exchangesWithUnit() const { return true; }
    // The unit's start texts, on every showing (its command members are cleared by the frame).
    virtual void resetOnShow() {}
    // The unit's extras when a diagnosis starts (its command members are cleared by the frame).
    virtual void resetOnStart() {}
    // The unit's own keys without modifier (and with, where the unit has such): true when handled.
    virtual bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods);
    // Digit 1..9 by its place on the keyboard, whatever the modifiers make of it; 0 for any other key.
    static int keyDigit(const QKeyEvent* event);
    // A key without modifier that the window leaves to the focused control instead of discarding it.
    virtual bool passesOn(int) const { return false; }
    // A trouble-code grid showing these rows, one row each.
    static void showCodeRows(StringGrid* grid, const std::vector<UnitCodeRow>& rows);
    // The one-shot command members: cleared on showing and at each start.
    void registerCommands(std::initializer_list<std::atomic<int32_t>*> commands);

    // Stops the polling thread and waits for it. A unit whose thread uses the unit's own members calls it
    // from its destructor, before those go.
    void stopAndJoinThread();

    void showEvent(QShowEvent* event) override;

  private:
    std::string logName_;
    bool hasProgressBar_;
    std::unique_ptr<UnitPollingThread> thread_;
    std::unique_ptr<PlaceholderThread> placeholder_;
    std::vector<std::atomic<int32_t>*> commands_;
    bool listsFitted_ = false;
    QString writeFailure_; // said until the next start

    void connectControls();
    void prepareStart();
    void startPolling(LinkOwner owner, std::optional<ReleasePlace> endRun);
    void startPlaceholder(LinkOwner owner);
    QSize freeSpace() const;
    void fitLists();
    void clearCommands();
    void clearPreviousRun();
    bool handleKey(QKeyEvent* event) override;
    bool altKey(int key);
    bool ctrlKey(const QKeyEvent* event);
    bool plainKey(int key);
    void scrollActivePage(int key);
};
