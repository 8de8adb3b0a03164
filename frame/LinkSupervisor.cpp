#include "frame/LinkSupervisor.h"

#include "frame/FrameTexts.h"
#include "frame/ReleaseTexts.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kTesterPresentTries = 3;
constexpr int kStopPauseMs = 200;
constexpr int kLostNoDataCount = 5;
constexpr int kStaleAfterFailures = 2;
// A unit that answers its wake-up but none of the requests after it is woken again later each time, up to
// one wake-up in this long: the line and the log are not flooded while it keeps failing.
constexpr int kFirstBackOffMs = 250;
constexpr int kLongestBackOffMs = 4000;

constexpr int kSharedPanel = HostChannel::kSharedPanel;

} // namespace

LinkSupervisor::LinkSupervisor(WorkerThread& thread, PollingHost& host, Unit unit, LinkOwner owner,
                               ReleaseRole releases)
    : thread_(thread), channel_(thread, host), unit_(std::move(unit)), owner_(std::move(owner)),
      target_(releases.EndRun ? releases.EndRun->Target : unit_.Address), role_(std::move(releases)),
      ledger_(*role_.Ledger), verdict_(channel_, unit_.RefusalsShown),
      delivery_([this](uint8_t to, int n, bool closing) { return exchangeWith(to, n, closing); }, channel_,
                ledger_.of(unitKey()), verdict_),
      wakeUp_(thread, channel_, unit_.SecondAddress), exchange_(thread, unit_), wokenAddress_(target_),
      pass_(unit_)
{
}

bool LinkSupervisor::kLine() const
{
    return COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine;
}

std::string LinkSupervisor::unitKey() const
{
    return unit_.LogName + "/" + std::to_string(unit_.Address) + "/" + std::to_string(unit_.Code);
}

bool LinkSupervisor::connect(const std::function<void()>& startAnswerThread)
{
    Hub().SyncDecoding = 1;
    wakeUp_.openLog(unit_.LogName, /*continued=*/endRun());
    synchronizeHost([](PollingHost& host) { host.ShowSearching(); });

    COMPortFunc.Connected = 0;
    Hub().Events.reset(EventHub::PollStartedEvent);
    if (startAnswerThread)
        startAnswerThread();
    if (!openPort())
        return false;
    const QString portText = QString::fromStdString(COMPortFunc.PortStatus() + COMPortFunc.PortName());
    synchronizeHost([portText](PollingHost& host) { host.ShowConnecting(portText); });
    setPanel(1, t(frametexts::kConnecting));

    const bool wokenHere = COMPortFunc.Connected == 0;
    // A unit that answered its wake-up gets its releases and its closing requests, also after a stop.
    const bool woken =
        wakeUp_.wake(target_, endRun() ? UnitWakeUp::Tries::Once : UnitWakeUp::Tries::Settings);
    wokenAddress_ = target_;
    if (!woken) {
        if (thread_.terminated())
            return false;
        if (unit_.ConnectFailedLine)
            LinkLog::text(unit_.ConnectFailedLine);
        // The reason the log gives, beside the outcome the window shows when the diagnosis ends.
        setPanel(HostChannel::kReasonPanel, QString::fromStdString(COMPortFunc.FailureReason()));
        return false;
    }
    // The wake-up logged the common success line already; a unit's own line still follows it.
    const bool logged = wokenHere && unit_.ConnectedLine && LinkTexts::kLogInitOk == unit_.ConnectedLine;
    if (unit_.ConnectedLine && !logged)
        LinkLog::text(unit_.ConnectedLine);
    channel_.postConnected(true);
    ledger_.reached(
        {unitKey(), role_.UnitName, role_.Runner, unit_.Code, target_, kLine(), COMPortFunc.DevicePath()});
    // A link box holds the exchange until the user closes it: the window says the link is lost before it
    // shows. This runs on the exchange thread, so it only posts.
    COMPortFunc.SetFaultNotice([this] {
        postHost(
            [](PollingHost& host) { host.setStatusText(kSharedPanel, t(frametexts::kLinkLostRestoring)); });
        showLost();
        postHost([](PollingHost& host) { host.linkLostUnderBox(); });
    });
    delivery_.begin();
    if (OnConnected)
        OnConnected();
    if (OpenSession)
        OpenSession();
    return true;
}

// The port the settings choose, searched for where they say AUTO; at the program's end the one the unit was
// last reached on, and only for the unit the try is for.
bool LinkSupervisor::openPort()
{
    if (!endRun())
        return wakeUp_.openPort();
    const ReleasePlace& place = *role_.EndRun;
    return place.Unit == unitKey() && wakeUp_.openDevice(place.Device, place.KLine);
}

void LinkSupervisor::showLost()
{
    lostShown_ = true;
    postHost([](PollingHost& host) { host.setReadoutsCurrent(false); });
}

// The first frame over a link that was shown as lost. The interval shown before is gone from the window.
void LinkSupervisor::showCurrent()
{
    if (!lostShown_.exchange(false))
        return;
    channel_.forgetPanel(3);
    postHost([](PollingHost& host) { host.setReadoutsCurrent(true); });
}

LinkSupervisor::Result LinkSupervisor::exchange(int n, bool closing)
{
    Result result = exchange_.once(target_, n, closing);
    // Decoding one by one, an exchange ends only once its answer has been decoded, whatever pass raised the
    // event it ended on: what the answer sets is read after it, and the next request goes out after it.
    if (result.Exchanged && Hub().SyncDecoding == 1 && AwaitDecoded)
        AwaitDecoded(closing);
    // An answer from another address than the one asked is no answer of it.
    if (result.Answered && exchange_.fromElsewhere(target_))
        result.Answered = false;
    // Only a frame is data: bytes that make none (garbage, the ELM327's "NO DATA") count towards the lost
    // link, and leave a pass as unanswered as silence does.
    result.Data = result.Answered && COMPortFunc.NoDataCount == 0;
    if (!result.Data)
        result.Refusal = 0;
    pass_.count(result, target_, UnitExchange::body(n));
    if (restoring())
        return result;
    const bool restored = sayRestored(result);
    verdict_.heard(target_, UnitExchange::body(n), result);
    sayReceivedOnceTold();
    // Once the link has proven itself, each frame is news; after a restoration only a whole pass is. The
    // frame that brought the link back leaves its text standing until the next one.
    if (restored)
        showCurrent();
    else if (result.Data && state_ == LinkState::Holding && !pass_.failed())
        showReceived();
    // A unit silent for a while before its link is found lost (the lost link waits for several answers
    // without a frame): what is on show is no longer being read.
    if (pass_.failuresInRow() >= kStaleAfterFailures && !unit_.LostOnSilentPass)
        showStale();
    return result;
}

LinkSupervisor::Result LinkSupervisor::exchangeWith(uint8_t target, int n, bool closing)
{
    const uint8_t current = target_;
    target_ = target;
    const Result result = exchange(n, closing);
    target_ = current;
    // An answer from another sender took the line all the same: the interval holds after it too.
    if (result.Received)
        pace(result.TimeMs);
    return result;
}

void LinkSupervisor::startPassCount()
{
    verdict_.startPass();
    pass_.start();
}

void LinkSupervisor::showStale()
{
    setPanel(kSharedPanel, t(frametexts::kLinkLostRestoring));
    showLost();
}

// A refusal is an answer but no data: the status tells it instead.
bool LinkSupervisor::sayRestored(const Result& result)
{
    if (!result.Data || result.Refusal != 0 || state_ != LinkState::RestoredUnsaid)
        return false;
    state_ = LinkState::Unconfirmed;
    setPanel(kSharedPanel, t(frametexts::kLinkRestored));
    return true;
}

// The read-outs are current before the text says data came: the window never says so beside shaded ones. A
// refusal is an answer, yet no data: the link holds, what the unit refuses is said instead. While a release
// is held back from this unit, the output it switches off in another unit may still be on: that stays said,
// beside the other unit's name where one is said, and with the name of the unit it is about; once the unit
// it is due to has taken it, it is no longer said.
void LinkSupervisor::showReceived()
{
    showCurrent();
    const QString held = t(releasetexts::kOutputMayBeOn) + QStringLiteral(" (") +
                         QString::fromStdString(role_.UnitName) + QLatin1Char(')');
    showHeldBeside(verdict_.refuses() && delivery_.holding() ? held : QString());
    if (verdict_.refuses()) {
        verdict_.show();
    } else if (delivery_.holding()) {
        setPanel(1, held);
    } else if (hold_ && !hold_->told()) {
        receivedHeld_ = true;
    } else {
        setPanel(1, t(frametexts::kDataReceived));
    }
}

// Beside the other unit's name or a refusal; empty: what the panel said of a held release goes (the panel may
// say something else, why a connection failed, which stays).
void LinkSupervisor::showHeldBeside(const QString& held)
{
    if (held.isEmpty() && !heldBeside_)
        return;
    heldBeside_ = !held.isEmpty();
    setPanel(HostChannel::kReasonPanel, held);
}

// A pass has run since the start requests (or the restoration that read the unit again), it brought frames,
// a read of it that names the unit (LinkUnit::NamingReads) brought one, and every answer of it has been
// decoded (each before the next request went out, while the unit was not told): the passes have told the unit
// as far as they can, unless something named another unit, also when the pass lost the link after it. Where
// the page's requests read no such record, one is read at the pass's end, until the unit has been told: a
// unit that never answers one is never shown.
void LinkSupervisor::passEnded()
{
    const bool passRun = std::exchange(checked_, true);
    if (!hold_ || hold_->told() || !passRun || !pass_.answered())
        return;
    if (!pass_.namingRead() && decoded_() && !verdict_.otherUnit())
        readNaming(/*afterStop=*/false);
    if (pass_.namingRead() && decoded_() && !verdict_.otherUnit())
        hold_->unitTold();
    sayReceivedOnceTold();
}

void LinkSupervisor::tellUnitBeforeClicks()
{
    if (!pending_ || !pending_->waiting())
        return;
    if (tellable() && !hold_->told() && !otherUnit()) {
        readNaming(/*afterStop=*/false);
        sayReceivedOnceTold();
    }
    if (!clicksGo())
        sayUnsent(pending_);
}

// One after the other until one brought a frame; none once one has since the last link check.
void LinkSupervisor::readNaming(bool afterStop)
{
    for (const NamingRead& read : unit_.NamingReads) {
        if (pass_.namingRead() || (thread_.terminated() && !afterStop))
            return;
        fillBody(read.Request);
        exchangeWith(unit_.addressOf(read), static_cast<int>(read.Request.size()), afterStop);
    }
}

// "Data received", held until the unit was told, is said once it has been, while the link holds (a lost one
// says so instead).
void LinkSupervisor::sayReceivedOnceTold()
{
    if (!hold_ || !receivedHeld_ || !hold_->told())
        return;
    receivedHeld_ = false;
    if (state_ == LinkState::Holding && !pass_.failed())
        showReceived();
}

// A pass that kept the link and brought frames: the link holds again after a restoration, and a unit that
// fails after its next wake-up is woken after the shortest pause again. A pass without a refused read ends
// the refusal.
void LinkSupervisor::confirm()
{
    if (!pass_.answered())
        return;
    const bool refusalEnded = verdict_.passAnswered();
    if (state_ != LinkState::Holding || pass_.failed() || refusalEnded)
        showReceived();
    state_ = LinkState::Holding;
    failedWakeUps_ = 0;
}

void LinkSupervisor::pace(int64_t cycleMs)
{
    const int64_t shown = exchange_.pace(cycleMs);
    if (OnPaced)
        OnPaced(shown);
}

bool LinkSupervisor::request(std::initializer_list<uint8_t> body)
{
    return request(std::span<const uint8_t>(body.begin(), body.size()));
}

bool LinkSupervisor::request(std::span<const uint8_t> body)
{
    if (thread_.terminated())
        return false;
    fillBody(body);
    const Result result = exchange(static_cast<int>(body.size()));
    if (result.Received)
        pace(result.TimeMs);
    return result.Exchanged;
}

void LinkSupervisor::setPipelined(bool pipelined)
{
    pipelined_ = pipelined;
    setDecoding();
}

// Until the unit has been told, each answer is decoded before the next request goes out: a pass then ends
// with every answer of it decoded, none passed over by the next exchange.
void LinkSupervisor::setDecoding()
{
    Hub().SyncDecoding = pipelined_ && (!hold_ || hold_->told()) ? 0 : 1;
}

LinkSupervisor::Flow LinkSupervisor::check()
{
    passEnded();
    const Flow flow = checkLink();
    setDecoding();
    return flow;
}

LinkSupervisor::Flow LinkSupervisor::checkLink()
{
    TCOMPortFunc& link = COMPortFunc;
    const bool tooManyNoData = link.NoDataCount > kLostNoDataCount;
    if (!linkLost(tooManyNoData)) {
        confirm();
        startPassCount();
        return Flow::Go;
    }
    startPassCount();
    // The log says the loss before anything that follows from it (a click dropped, a step cancelled).
    logLoss();
    // Nothing read since is current, also when a tester-present brings the unit back without a new wake-up:
    // the charts break across the silence. The window takes no clicks for the unit until the link is back:
    // what the lost session's last requests tell it (a step cancelled) finds it so.
    showStale();
    channel_.postLoss(pending_, pending_ ? pending_->takeLoss() : 0);
    if (OnLossTaken)
        OnLossTaken();
    exchange_.resetGuard();
    // Each answer of the check is decoded before the next request.
    const uint8_t syncDecoding = Hub().SyncDecoding.exchange(1);
    // A port that takes no writes ends the diagnosis, unless its device is gone: that one is looked for
    // again on its path.
    const bool portFailing = link.PortWriteOk == 0 && !link.DeviceLost();
    link.TesterPresentOk = 0;
    // A unit that answers the tester-present but not its passes since the last restoration is woken again
    // instead, after a pause that grows while it keeps failing.
    if (!portFailing && state_ == LinkState::Holding)
        testerPresent();
    state_ = LinkState::Unconfirmed;
    Flow flow = Flow::Go;
    if (portFailing)
        flow = Flow::End;
    else if (link.TesterPresentOk == 1) {
        state_ = LinkState::RestoredUnsaid;
        channel_.postConnected(true);
    } else if (!thread_.terminated()) // a stop ends the loop at its next check
        flow = reconnect();
    Hub().SyncDecoding = syncDecoding;
    startPassCount(); // the check's own exchanges belong to no pass
    dropUnheardClicks();
    return flow;
}

// A click the window let through as the loss was taken, its controls still showing the link up, is dropped
// before the passes go on; once the window has heard of the loss, it dropped such clicks itself.
void LinkSupervisor::dropUnheardClicks()
{
    if (pending_ && !pending_->everyLossHeard())
        channel_.sayUnsent(pending_);
}

void LinkSupervisor::testerPresent()
{
    state_ = LinkState::Checking; // an answer to the tester-present is no data
    for (int i = 0; i < kTesterPresentTries && COMPortFunc.TesterPresentOk != 1 && !thread_.terminated(); ++i)
        request({0x3E});
}

// Wake the unit again attempt after attempt until it answers or the user stops.
LinkSupervisor::Flow LinkSupervisor::reconnect()
{
    TCOMPortFunc& link = COMPortFunc;
    // While there is a chance the unit still hears it, nothing is left running there.
    sendReleases();
    if (OnLinkLost)
        OnLinkLost();
    if (unit_.StopBeforeReconnect) {
        request({0x82});
        thread_.sleepMs(kStopPauseMs);
    }
    link.Connected = 0;
    state_ = LinkState::Reconnecting;
    setPanel(1, t(frametexts::kLinkLostRestoring));
    int progress = 0;
    postProgress(progress);
    while (!thread_.terminated()) {
        if (!link.DeviceLost())
            backOff();
        reconnectAttempt();
        if (link.Connected == 1) {
            link.SessionActive = 1;
            LinkLog::text(frametexts::kLogLinkRestored);
            break;
        }
        if (link.PortWriteOk == 0 && kLine() && !link.DeviceLost())
            break;
        progress = progress >= 99 ? 0 : progress + 1;
        postProgress(progress);
        if (!kLine() || link.DeviceLost())
            thread_.sleepMs(Live().RequestInterval);
    }
    postProgress(-1);
    state_ = LinkState::Unconfirmed;
    if (link.Connected != 1)
        return Flow::End;
    state_ = LinkState::RestoredUnsaid;
    // Another unit may answer now: nothing it answers is shown, and nothing the user asks goes to it, before
    // the answers have told it.
    if (hold_)
        hold_->holdAgain();
    channel_.postConnected(true);
    // The session the unit's requests need; what was left switched on goes off once the unit is read again
    // (another unit may be behind the adapter now).
    if (OpenSession)
        OpenSession();
    if (OnReconnected)
        OnReconnected();
    return Flow::Go;
}

// Before a reconnection wake-up: the more wake-ups the unit has failed after, the longer the pause.
void LinkSupervisor::backOff()
{
    if (failedWakeUps_ > 0) {
        const int doublings = std::min(failedWakeUps_ - 1, 8);
        thread_.sleepMs(std::min(kFirstBackOffMs << doublings, kLongestBackOffMs));
    }
    ++failedWakeUps_;
}

// A vanished adapter: reopen it by its path. K-Line: StartCommunication (the exchange thread wakes the
// unit for it). ELM327: the wake-up at the unit's address; the adapter is set up again first when it
// stopped answering altogether.
void LinkSupervisor::reconnectAttempt()
{
    TCOMPortFunc& link = COMPortFunc;
    link.SessionActive = 0;
    const std::stop_token stop = thread_.stopToken();
    if (link.DeviceLost()) {
        // An unplugged adapter is looked for again on its path; a re-plugged ELM327 needs its set-up.
        if (link.ReopenPort(stop)) {
            elmNeedsInit_ = true;
            link.PortWriteOk = 1; // the writes that failed went to the device that is gone
        }
        return;
    }
    if (kLine()) {
        const uint8_t unitTarget = target_;
        target_ = wokenAddress_;
        request({0x81});
        target_ = unitTarget;
        return;
    }
    if (elmNeedsInit_)
        elmNeedsInit_ = !link.ElmInitKLine(stop);
    if (!elmNeedsInit_ && !link.ElmFastInit(wokenAddress_, stop) && link.AnswerReceived == 0)
        elmNeedsInit_ = true;
}

void LinkSupervisor::end()
{
    delivery_.sayLeftOn();
    // At the program's end the log is what says it, when no window is there to.
    if (endRun() && !delivery_.due().empty())
        LinkLog::text(std::string(releasetexts::kOutputMayBeOn) + '\n' +
                      delivery_.due().leftOn(role_.UnitName) + '\n');
    Hub().LogFile.close();
    Hub().LogFile.setFailureReport(nullptr);
    if (COMPortFunc.PortOpen()) {
        if (!kLine())
            COMPortFunc.ElmEndSession();
        COMPortFunc.ClosePort();
    }
    COMPortFunc.SetFaultNotice(nullptr);
    Hub().SyncDecoding = 0;
    owner_.release();
    channel_.postConnected(false);
    const QString status = wakeUp_.portStatus().isEmpty() ? QString::fromStdString(COMPortFunc.PortStatus())
                                                          : wakeUp_.portStatus();
    const bool connected = COMPortFunc.Connected == 1;
    postHost([status, connected](PollingHost& host) { host.FinishDiagnosis(status, connected); });
}
