#pragma once

#include "frame/OutputReleases.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "frame/UnitNaming.h"
#include "link/LinkOwner.h"
#include "link/TUnitCode.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

class WorkerThread;

// The part of a diagnosis every polling thread shares: the log, the port (searched or opened), the
// wake-up, one request-answer exchange with its exchange-time line and pacing, the link check with
// TesterPresent and reconnection, and the tear-down on the worker. It runs on its thread's worker and
// reaches the window only through the host, by synchronize or post. Every wait ends on the thread's stop,
// except the closing requests' and the releases'. It keeps the releases of what the diagnosis left running
// in the unit: they go out before the reconnection of a lost link, and those the unit did not answer go
// out again first in the restored session, before the next pass; those it refused go out again with the
// next passes. What is still unanswered when the diagnosis ends outlives it (LeftReleases): the next
// start of the unit sends it first, right after the wake-up and the unit's session.
class LinkSupervisor
{
  public:
    // What differs between the units.
    struct Unit
    {
        uint8_t Address = kEngineAddress;
        uint8_t SecondAddress = 0; // K-Line: woken when the wake-up at Address fails, then the unit's address
        std::string LogName = "ecu";             // LOG/<name>.log, created anew by connect()
        const char* ConnectFailedLine = nullptr; // logged when the wake-up fails
        const char* ConnectedLine = nullptr;     // logged whole when the unit is connected (none: nothing)
        bool StopBeforeReconnect = false;        // StopCommunication and 200 ms before the reconnection loop
        bool PaceWithElm = false;                // keep the request interval with the ELM327 too
        bool ExchangeTimeOnlyWhileLogging = false; // the exchange-time line only while LogEnabled is 1
        const char* ExchangeTimeEnd = "\n\n";      // what ends the exchange-time line
        // The link check takes an exchange that stored no answer (AnswerValid 0) as a loss; when false,
        // a missing answer or echo instead (a wake-up stores no answer, yet the unit answered it).
        bool LostWithoutStoredAnswer = true;
        // The unit asks several modules, and one of them may be absent: the link counts as lost only when a
        // whole pass went unanswered, instead of at the pass's last unanswered request.
        bool LostOnSilentPass = false;
        // A unit that refuses the window's reads, or names itself another unit than the window's, is not
        // shown as answering: the status says so, and the window takes its read-outs as not current and
        // its requests as off until a whole pass is answered (PollingHost::setUnitRefusing).
        bool RefusalsShown = false;
        int Code = 0; // the unit's code, where one window serves several units at one address
    };

    struct Result
    {
        bool Exchanged = false; // false: stopped, or the link guard ran out
        bool Answered = false;  // the unit asked answered
        bool Received = false;  // AnswerReceived was 1: an answer came, the unit's or another sender's
        bool Data = false;      // the unit asked answered with a frame (not the ELM327's "NO DATA")
        int64_t TimeMs = 0;     // whole milliseconds of an exchange that received an answer
        uint16_t Refusal = 0;   // a frame of the unit that refuses: the service << 8 | the response code
    };

    enum class Flow { Go, End };

    LinkSupervisor(WorkerThread& thread, PollingHost& host, Unit unit, LinkOwner owner);

    // Called after each pause with the cycle time it gave (the engine shows it and feeds its charts).
    std::function<void(int64_t shownMs)> OnPaced;
    // Called on the worker when the TesterPresent tries went unanswered, before the reconnection loop and its
    // StopCommunication: the unit's last requests in the session being lost.
    std::function<void()> OnLinkLost;
    // Called on the worker once the reconnection loop has woken the unit again (the link-restored log line):
    // the unit is back in its default session. The releases still due go out right after it.
    std::function<void()> OnReconnected;
    // Called on the worker after each wake-up (the start, a restored link) before the releases due go out:
    // the requests that put the unit into the session its requests need, the releases among them.
    std::function<void()> OpenSession;
    // Called on the worker once the unit has answered its first wake-up, before its session is opened: from
    // then on the window is ready for clicks.
    std::function<void()> OnConnected;

    // What the diagnosis switched on or set moving in the unit, by the request that switches it off or
    // stops it: remembered before the request that starts it goes out.
    OutputReleases& releases() { return releases_; }
    const OutputReleases& releases() const { return releases_; }
    // Every release due goes out now, the oldest first, also after a stop (each wait ends with its exchange
    // or the link guard), each answer decoded before the next request. One the unit did not answer stays
    // due: a silent or vanished unit gets it again once it answers. One it refused (a negative answer)
    // stays due too, and goes out again with sendRefusedReleases.
    void sendReleases();
    // At the top of a pass: the releases the unit refused go out again, each a few times at most; then the
    // user is told that the unit keeps refusing, and it is given up.
    void sendRefusedReleases();
    // At the end of the diagnosis, before the closing requests: every release due goes out while the port
    // is there, also over a link given up (the unit may still hear it). What the unit did not take is kept
    // for its next start by end(), and the user told.
    void sendReleasesAtEnd();
    // `off` went out to target with this result: taken, it is forgotten; unanswered or refused, it stays due.
    void settleRelease(uint8_t target, std::span<const uint8_t> off, const Result& result);

    const Unit& unit() const { return unit_; }
    uint8_t target() const { return target_; }
    void setTarget(uint8_t address) { target_ = address; }
    bool kLine() const;
    // What tells the unit apart for the releases it is left with (LeftReleases).
    std::string unitKey() const;

    // Log, answer thread (startAnswerThread runs after PollStartedEvent was reset), port, wake-up at the
    // unit's address. False ends the diagnosis: no port, the wake-up failed, or the user stopped.
    bool connect(const std::function<void()>& startAnswerThread);

    // One exchange of the first n bytes of RequestBody with the current target; with the ELM327 the header
    // follows the target first, and a header the adapter refuses sends nothing. No pause.
    Result exchange(int n, bool closing = false);
    // The same exchange with target instead (the current target stays), then the pause when it was answered.
    Result exchangeWith(uint8_t target, int n, bool closing = false);
    // With the ELM327: the adapter's header back to the current target now, when it is elsewhere. Bounded
    // by the link guard, not by the stop: the header is put back also after a stop.
    void restoreHeader();
    // The pause that keeps the request interval after a cycle of cycleMs; OnPaced gets the cycle shown.
    void pace(int64_t cycleMs);
    // RequestBody := body (zero-filled), exchange, pause. False when nothing was exchanged.
    bool request(std::span<const uint8_t> body);
    bool request(std::initializer_list<uint8_t> body);
    static void fillBody(std::span<const uint8_t> body);
    // The last exchange brought a frame of the unit asked.
    bool lastAnswered() const { return lastData_; }
    // The unit's identification names another unit than the window's (its name), or the window's own
    // (empty). Any thread; shown with the next exchange.
    void setOtherUnit(std::string name);

    // At the top of each pass: lost link → log lines, TesterPresent tries, then reconnection until the
    // unit answers or the user stops. End: the diagnosis ends (a failing port, or stopped reconnecting).
    Flow check();

    // Log closed, ELM327 session ended, port closed, link released; then FinishDiagnosis is posted.
    // The caller has stopped its answer thread.
    void end();

    // Window writes, posted in order (panel texts only when they change).
    void setPanel(int panel, const QString& text);
    // Status panel 3: "Интервал: <ms>мс", the cycle a pause gave (OnPaced).
    void showInterval(int64_t shownMs);
    void postProgress(int position);
    void postWarning(const QString& text);
    // The clicks still unsent are dropped, and the user told.
    void sayUnsent(PendingRequests* pending);
    void showBox(const QString& caption, const QString& text); // waits until closed (or stop)
    void synchronizeHost(const std::function<void(PollingHost&)>& step);
    // Runs the step on the GUI thread later, unless the window has gone by then.
    void postHost(std::function<void(PollingHost&)> step);

  private:
    WorkerThread& thread_;
    PollingHost& host_;
    // Taken when the supervision is made, on the GUI thread: the worker never calls into the window,
    // which a unit may be destroying while the thread ends.
    QObject* const context_;
    Unit unit_;
    LinkOwner owner_;
    uint8_t target_;
    OutputReleases releases_;
    static constexpr int kSharedPanel = 1; // messages: the window writes it too
    static constexpr int kReasonPanel = 2; // why a connection failed, where the progress bar lies otherwise
    QString panelTexts_[4];                // what this thread last sent, not sent again
    // The writes to the shared panel, and their count once this thread's last text there was shown: while
    // the two agree, the panel still shows that text.
    const std::shared_ptr<const std::atomic<unsigned>> messageWrites_;
    const std::shared_ptr<std::atomic<unsigned>> messageShownAt_ =
        std::make_shared<std::atomic<unsigned>>(~0u);
    uint8_t wokenAddress_; // the address the start woke: a reconnection wakes it again
    bool elmNeedsInit_ = false;
    bool guardExpired_ = false;
    bool restoring_ = false;  // the link check or the reconnection runs: its exchanges' answers are no data
    bool lastFailed_ = false; // the last exchange brought no answer of the unit asked
    bool lastData_ = false;   // the last exchange brought a frame of the unit asked
    // No loss since the start, or a whole pass answered since the last restoration: a frame shows at once
    // as data received, and a loss is tried with the tester-present before the unit is woken again.
    bool linkConfirmed_ = true;
    // The unit was woken again, or answered a tester-present, after a loss: the first frame of the unit
    // since says that the link is back. A wake-up alone does not: a unit may answer it and nothing after.
    bool restoredUnsaid_ = false;
    // The window shows the link as lost (the reconnection, or a link box on the exchange thread): its
    // read-outs are current again with the next frame.
    std::atomic<bool> lostShown_{false};
    int passExchanges_ = 0; // exchanges since the last link check, and how many of them brought a frame
    int passAnswered_ = 0;
    int passFailures_ = 0;  // exchanges since the last link check that brought no frame
    int failuresInRow_ = 0; // exchanges without a frame since the last frame
    int failedWakeUps_ = 0; // reconnection wake-ups since a pass last kept the link
    // Refusals of reads: the last one's code while the unit refuses, and whether one came this pass.
    bool refusing_ = false;
    bool passRefused_ = false;
    uint8_t refusalCode_ = 0;
    UnitNaming naming_;         // what the answer thread last learnt of the unit's identity
    std::string otherUnit_;     // the other unit shown (empty: the window's own)
    bool refusalShown_ = false; // what the window was last told (setUnitRefusing)

    QString portStatus_; // what the port panel says at the end instead of the port's state

    bool wakeUnit();
    void showLost();
    void showCurrent();
    void showReceived();
    bool sayRestored(const Result& result);
    void showStale();
    void noteRefusal(const Result& result);
    void takeNaming();
    bool unitRefuses() const { return refusing_ || !otherUnit_.empty(); }
    void showRefusal();
    void confirm();
    void postConnected(bool connected);
    void noPortOpened(bool searched);
    Result exchangeOnce(int n, bool closing);
    void startPassCount();
    void count(const Result& result);
    bool answerFromElsewhere() const;
    bool linkLost(bool tooManyNoData) const;
    Flow reconnect();
    void backOff();
    void reconnectAttempt();
    void openSessionAndRelease();
    void send(std::vector<OutputReleases::Release> releases);
    void keepUnanswered();
};
