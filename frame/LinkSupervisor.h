#pragma once

#include "frame/DisplayHold.h"
#include "frame/ExchangeResult.h"
#include "frame/HostChannel.h"
#include "frame/LinkPass.h"
#include "frame/LinkUnit.h"
#include "frame/OutputReleases.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "frame/ReleaseDelivery.h"
#include "frame/ReleaseLedger.h"
#include "frame/ReleasePlace.h"
#include "frame/UnitExchange.h"
#include "frame/UnitVerdict.h"
#include "frame/UnitWakeUp.h"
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
#include <string_view>

class WorkerThread;

// The part of a diagnosis every polling thread shares: the log, the port and the wake-up (UnitWakeUp), one
// request-answer exchange with its exchange-time line and pacing, the link check with TesterPresent and
// reconnection, and the tear-down on the worker. It runs on its thread's worker and reaches the window only
// through the host channel. Every wait ends on the thread's stop, except the closing requests' and the
// releases'. The releases of what the diagnosis left running in the unit are the program's (ReleaseLedger),
// sent by ReleaseDelivery: they go out before the reconnection of a lost link, again first in the restored
// session, and at the next start of the unit; whether the unit refuses or is another unit is UnitVerdict's.
class LinkSupervisor
{
  public:
    using Unit = LinkUnit;

    using Result = ExchangeResult;

    enum class Flow { Go, End };

    // Where the link stands.
    enum class LinkState {
        Holding,        // no loss since the start, or a whole pass answered since the last restoration
        Checking,       // a lost link's tester-present tries run: their answers are no data
        Reconnecting,   // the unit is woken again and again: the answers are no data
        RestoredUnsaid, // back (woken again, or a tester-present answered): the unit's next frame says so
        Unconfirmed,    // lost since the last whole pass answered, and nothing left to say of it
    };

    LinkSupervisor(WorkerThread& thread, PollingHost& host, Unit unit, LinkOwner owner, ReleaseRole releases);

    // Called after each pause with the cycle time it gave (the engine shows it and feeds its charts).
    std::function<void(int64_t shownMs)> OnPaced;
    // Called on the worker when the TesterPresent tries went unanswered, before the reconnection loop and its
    // StopCommunication: the unit's last requests in the session being lost.
    std::function<void()> OnLinkLost;
    // Called on the worker as soon as the link check takes the link for lost, before the TesterPresent tries.
    std::function<void()> OnLossTaken;
    // Called on the worker once the reconnection loop has woken the unit again (the link-restored log line):
    // the unit is back in its default session. The releases still due go out right after it.
    std::function<void()> OnReconnected;
    // Called on the worker after each wake-up (the start, a restored link) before the releases due go out:
    // the requests that put the unit into the session its requests need, the releases among them.
    std::function<void()> OpenSession;
    // Runs on the worker with each request, before it goes and once it is on its way
    // (UnitExchange::OnRequest).
    void onRequest(UnitExchange::RequestHook hook) { exchange_.OnRequest = std::move(hook); }
    // Called on the worker once the unit has answered its first wake-up, before its session is opened: from
    // then on the window is ready for clicks.
    std::function<void()> OnConnected;
    // Decoding one by one, called after each exchange: returns once every answer stored has been decoded
    // (closing: the wait ends with the decoding or the link guard, not with the stop). May be empty.
    std::function<bool(bool closing)> AwaitDecoded;

    // What the diagnosis switched on or set moving in the unit, by the request that switches it off or
    // stops it: remembered before the request that starts it goes out.
    OutputReleases& releases() { return delivery_.due(); }
    const OutputReleases& releases() const { return delivery_.due(); }
    void sendReleases() { delivery_.sendAll(); }
    void sendRefusedReleases() { delivery_.sendRefused(); }
    // Only over a link that reached the unit: a start that never woke it sends nothing.
    void sendReleasesAtEnd()
    {
        if (wakeUp_.woke())
            delivery_.sendAtEnd();
    }
    void settleRelease(uint8_t target, std::span<const uint8_t> off, const Result& result)
    {
        delivery_.settle(target, off, result);
    }
    // An output switched on or a motion started: `on` goes out to target, and `off` is due from before it
    // goes out, unless the unit refused `on` (ReleaseDelivery::switchOn); `name` is what the window calls it.
    Result switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                    std::string_view name, bool closing = false)
    {
        return delivery_.switchOn(target, on, off, name, closing);
    }
    // What identifies the unit behind the link now, where the diagnosis tells units of its kind apart by
    // their identification: only its releases go out from now.
    void identified(std::string unit) { delivery_.identified(std::move(unit)); }

    const Unit& unit() const { return unit_; }
    uint8_t target() const { return target_; }
    void setTarget(uint8_t address) { target_ = address; }
    bool kLine() const;
    // What tells the unit apart for the releases due to it (ReleaseLedger).
    std::string unitKey() const;

    // Log, answer thread (startAnswerThread runs after PollStartedEvent was reset), port, wake-up at the
    // unit's address; the unit's session. The releases due wait for the identification (the caller sends
    // them). False ends the diagnosis: no port, the wake-up failed, or the user stopped before the unit
    // answered. At the program's end (endRun()): the unit's log continued, the port it was last reached on
    // opened as the adapter kind it was reached through, and a single wake-up at the address that answered.
    bool connect(const std::function<void()>& startAnswerThread);
    // This diagnosis only tries, at the program's end, what is still due to the unit.
    bool endRun() const { return role_.EndRun.has_value(); }

    // One exchange of the first n bytes of RequestBody with the current target; with the ELM327 the header
    // follows the target first, and a header the adapter refuses sends nothing. No pause.
    Result exchange(int n, bool closing = false);
    // The same exchange with target instead (the current target stays), then the pause when it was answered.
    Result exchangeWith(uint8_t target, int n, bool closing = false);
    // With the ELM327: the adapter's header back to the current target now, when it is elsewhere. Bounded
    // by the link guard, not by the stop: the header is put back also after a stop.
    void restoreHeader() { exchange_.restoreHeader(target_); }
    // The pause that keeps the request interval after a cycle of cycleMs; OnPaced gets the cycle shown.
    void pace(int64_t cycleMs);
    // RequestBody := body (zero-filled), exchange, pause. False when nothing was exchanged.
    bool request(std::span<const uint8_t> body);
    bool request(std::initializer_list<uint8_t> body);
    static void fillBody(std::span<const uint8_t> body) { UnitExchange::fillBody(body); }
    // The last exchange brought a frame of the unit asked.
    bool lastAnswered() const { return pass_.lastData(); }
    // Exchanges that brought an answer so far.
    uint64_t answers() const { return pass_.answers(); }
    // The unit's identification names another unit than the window's (its name), or the window's own
    // (empty). Any thread; shown with the next exchange.
    void setOtherUnit(std::string name) { verdict_.setOtherUnit(std::move(name)); }
    // The unit behind the link named itself another unit than the window's.
    bool otherUnit() const { return verdict_.otherUnit(); }
    // The answers told the window's own unit, as far as they can, and nothing named another one since.
    bool ownUnitTold() const { return (!hold_ || hold_->told()) && !otherUnit(); }
    // Where the answers' display steps wait until the unit has been told: "data received" waits with them.
    // Until then each answer is decoded before the next request goes out; a pass that brought frames, read a
    // record that names the unit (LinkUnit::NamingReads; where the page's requests read none, one is read at
    // the pass's end) and named no other unit tells it as far as the passes can, once decoded() says every
    // answer stored has been decoded. A restored link holds the steps again.
    void holdUntilTold(DisplayHold* hold, std::function<bool()> decoded)
    {
        hold_ = hold;
        decoded_ = std::move(decoded);
    }
    // The unit's reads that name it (LinkUnit::NamingReads), in order until one brought a frame, unless one
    // has since the last link check (the start requests, a restoration's reading of the unit, the pass).
    // afterStop: they go out also after a stop, each wait ending with the exchange or the link guard.
    void readNaming(bool afterStop);
    // A click for the window's unit goes to no other: the passes take one only while nothing named another
    // unit and, where a read names the unit, the answers have told it.
    bool clicksGo() const { return !otherUnit() && !(tellable() && !hold_->told()); }
    // Before a pass: while a click waits and the unit is not told yet, the record that names it is read
    // first; what waits once another unit is said, or while the unit is still not told, is dropped and said.
    void tellUnitBeforeClicks();
    // Whether the passes decode each answer as it comes (SyncDecoding 0), once the unit has been told.
    void setPipelined(bool pipelined);

    // At the top of each pass: the pass before may tell the unit (holdUntilTold); lost link → log lines,
    // TesterPresent tries, then reconnection until the unit answers or the user stops. End: the diagnosis
    // ends (a failing port, or stopped reconnecting).
    Flow check();

    // Log closed, ELM327 session ended, port closed, link released; then FinishDiagnosis is posted.
    // The caller has stopped its answer thread.
    void end();

    // Window writes, posted in order (panel texts only when they change).
    void setPanel(int panel, const QString& text) { channel_.setPanel(panel, text); }
    void showInterval(int64_t shownMs) { channel_.showInterval(shownMs); }
    void postProgress(int position) { channel_.postProgress(position); }
    void postWarning(const QString& text) { channel_.postWarning(text); }
    void sayUnsent(PendingRequests* pending) { channel_.sayUnsent(pending); }
    // The window's clicks the passes take: each loss the link check takes is counted there, and a click
    // confirmed before the window heard of it never goes out after the loss (none: no clicks).
    void takeClicksOf(PendingRequests* pending) { pending_ = pending; }
    void showBox(const QString& caption, const QString& text) { channel_.showBox(caption, text); }
    void synchronizeHost(const std::function<void(PollingHost&)>& step) { channel_.synchronizeHost(step); }
    void postHost(std::function<void(PollingHost&)> step) { channel_.postHost(std::move(step)); }

  private:
    WorkerThread& thread_;
    HostChannel channel_;
    Unit unit_;
    LinkOwner owner_;
    uint8_t target_;
    ReleaseRole role_;
    ReleaseLedger& ledger_;
    UnitVerdict verdict_;
    ReleaseDelivery delivery_;
    UnitWakeUp wakeUp_;
    UnitExchange exchange_;
    PendingRequests* pending_ = nullptr;
    uint8_t wokenAddress_; // the address the start woke: a reconnection wakes it again
    LinkState state_ = LinkState::Holding;
    bool elmNeedsInit_ = false;
    // The window shows the link as lost (the reconnection, or a link box on the exchange thread): its
    // read-outs are current again with the next frame.
    std::atomic<bool> lostShown_{false};
    LinkPass pass_;
    int failedWakeUps_ = 0; // reconnection wake-ups since a pass last kept the link
    // Telling the unit (holdUntilTold): a link check has run (the start requests are no pass), and "data
    // received" waits to be said.
    DisplayHold* hold_ = nullptr;
    std::function<bool()> decoded_;
    bool pipelined_ = false;
    bool checked_ = false;
    bool receivedHeld_ = false;
    bool heldBeside_ = false; // the reason panel says that a held release's output may be on

    bool tellable() const { return hold_ && !unit_.NamingReads.empty(); }
    bool restoring() const { return state_ == LinkState::Checking || state_ == LinkState::Reconnecting; }
    void showLost();
    void showCurrent();
    void showReceived();
    void showHeldBeside(const QString& held);
    void passEnded();
    void sayReceivedOnceTold();
    void setDecoding();
    Flow checkLink();
    bool sayRestored(const Result& result);
    void showStale();
    void dropUnheardClicks();
    void confirm();
    void startPassCount();
    bool linkLost(bool tooManyNoData) const
    {
        return pass_.linkLost(tooManyNoData, exchange_.guardExpired());
    }
    static void logLoss() { LinkPass::logLoss(); }
    void testerPresent();
    Flow reconnect();
    void backOff();
    void reconnectAttempt();
    bool openPort();
};
