#include "frame/LinkSupervisor.h"

#include "frame/EngineHooks.h"
#include "frame/FrameTexts.h"
#include "frame/LeftReleases.h"
#include "frame/ReleaseTexts.h"
#include "frame/UnitLog.h"
#include "link/AnswerFrame.h"
#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/ScanPort.h"
#include "link/SearchTexts.h"
#include "link/TCOMPortFunc.h"
#include "link/TErrorECU.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {

constexpr int kTesterPresentTries = 3;
constexpr int kStopPauseMs = 200;
constexpr int kOpenPauseMs = 50;
constexpr int kLostNoDataCount = 5;
constexpr int kStaleAfterFailures = 2;
// A unit that answers its wake-up but none of the requests after it is woken again later each time, up to
// one wake-up in this long: the line and the log are not flooded while it keeps failing.
constexpr int kFirstBackOffMs = 250;
constexpr int kLongestBackOffMs = 4000;
// A release the unit refuses goes out this many times in all before the user is told and it is given up.
constexpr int kReleaseTries = 3;

// The services that read what the window shows (the session they need included): a refusal of one leaves
// read-outs unread. A refused command is the unit's window's to tell.
constexpr std::array<uint8_t, 7> kReadServices = {0x10, 0x13, 0x17, 0x18, 0x1A, 0x21, 0x22};

bool isRead(uint8_t service)
{
    return std::find(kReadServices.begin(), kReadServices.end(), service) != kReadServices.end();
}

// The search met the adapter's echo but woke no unit: its port is opened as if chosen, so that the wake-up
// says the unit did not answer, as it does with the port chosen, rather than that no adapter was found.
void openEchoingPort(WorkerThread& thread)
{
    const int port = ScanPort::takeEchoPort();
    if (port == 0 || thread.terminated() || !Live().KLineAdapter)
        return;
    Live().KLinePortIndex = port;
    COMPortFunc.OpenPort();
    Live().KLinePortIndex = 0; // the list stays on AUTO
    thread.sleepMs(kOpenPauseMs);
}

} // namespace

LinkSupervisor::LinkSupervisor(WorkerThread& thread, PollingHost& host, Unit unit, LinkOwner owner)
    : thread_(thread), host_(host), context_(host.hostContext()), unit_(std::move(unit)),
      owner_(std::move(owner)), target_(unit_.Address), messageWrites_(host.messageWrites()),
      wokenAddress_(unit_.Address)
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
    Hub().LogFile.setFailureReport(UnitLog::failureBox(&host_, context_));
    const bool logOpen = Hub().LogFile.create(UnitLog::path(unit_.LogName));
    setPanel(1, t(logOpen ? frametexts::kFileOpened : frametexts::kFileOpenError));
    if (Live().KLineAdapter)
        LinkLog::text(std::string(frametexts::kLogIntervalHeader) +
                      NumberText::integer(Live().RequestInterval) + "\t" + frametexts::kLogP3Header +
                      NumberText::integer(Live().P3Interval) + "\n\n");
    synchronizeHost([](PollingHost& host) { host.ShowSearching(); });

    COMPortFunc.Connected = 0;
    Hub().Events.reset(EventHub::PollStartedEvent);
    if (startAnswerThread)
        startAnswerThread();

    const bool autoPort = (Live().KLineAdapter ? Live().KLinePortIndex : Live().ElmPortIndex) == 0;
    const bool searched = autoPort && EngineServices().searchPort;
    if (searched) {
        EngineServices().searchPort(thread_.stopToken());
        if (!COMPortFunc.PortOpen())
            openEchoingPort(thread_);
    } else {
        COMPortFunc.OpenPort();
        thread_.sleepMs(kOpenPauseMs);
    }
    if (thread_.terminated())
        return false;
    if (!COMPortFunc.PortOpen()) {
        noPortOpened(searched);
        return false;
    }
    const QString portText = QString::fromStdString(COMPortFunc.PortStatus() + COMPortFunc.PortName());
    synchronizeHost([portText](PollingHost& host) { host.ShowConnecting(portText); });
    setPanel(1, t(frametexts::kConnecting));

    const bool wokenHere = COMPortFunc.Connected == 0;
    const bool woken = wakeUnit();
    wokenAddress_ = target_;
    if (!woken) {
        if (thread_.terminated())
            return false;
        if (unit_.ConnectFailedLine)
            LinkLog::text(unit_.ConnectFailedLine);
        // The reason the log gives, beside the outcome the window shows when the diagnosis ends.
        setPanel(kReasonPanel, QString::fromStdString(COMPortFunc.FailureReason()));
        return false;
    }
    // The wake-up logged the common success line already; a unit's own line still follows it.
    const bool logged = wokenHere && unit_.ConnectedLine && LinkTexts::kLogInitOk == unit_.ConnectedLine;
    if (unit_.ConnectedLine && !logged)
        LinkLog::text(unit_.ConnectedLine);
    postConnected(true);
    // A link box holds the exchange until the user closes it: the window says the link is lost before it
    // shows. This runs on the exchange thread, so it only posts.
    COMPortFunc.SetFaultNotice([this] {
        postHost(
            [](PollingHost& host) { host.setStatusText(kSharedPanel, t(frametexts::kLinkLostRestoring)); });
        showLost();
    });
    // What an earlier diagnosis of this unit left switched on goes out first.
    for (OutputReleases::Release& release : LeftReleases::take(unitKey()))
        releases_.keep(std::move(release));
    if (OnConnected)
        OnConnected();
    openSessionAndRelease();
    return true;
}

// After a wake-up: the unit's session first, then what is still switched on there and due to go off.
void LinkSupervisor::openSessionAndRelease()
{
    if (OpenSession)
        OpenSession();
    sendReleases();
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
    panelTexts_[3].clear();
    postHost([](PollingHost& host) { host.setReadoutsCurrent(true); });
}

void LinkSupervisor::postConnected(bool connected)
{
    postHost([connected](PollingHost& host) { host.setUnitConnected(connected); });
}

// The port could not be opened: the status says why (another program holds it, this user may not open it,
// no such device) and the reason panel and the log name the port as well. A search that tried every port
// and met no refusal found no adapter of the chosen kind: that is what they say, not the state of the last
// port tried.
void LinkSupervisor::noPortOpened(bool searched)
{
    if (searched && !COMPortFunc.PortRefused()) {
        LinkLog::text(std::string(SearchTexts::kNotFound));
        portStatus_ = t(SearchTexts::kNotFound).trimmed();
        setPanel(kReasonPanel, portStatus_);
        return;
    }
    portStatus_ = QString::fromStdString(COMPortFunc.PortStatus()).trimmed();
    const std::string reason = COMPortFunc.OpenFailure();
    LinkLog::text(reason + "\n");
    setPanel(kReasonPanel, QString::fromStdString(reason));
}

// K-Line: fast init, at the second address when the unit has one and the first stays silent; the address
// that answered is the unit's from then on. ELM327: set the adapter up for K-Line, then wake the unit at
// its address. A port search that already woke the unit (at either address) leaves Connected at 1.
bool LinkSupervisor::wakeUnit()
{
    const std::stop_token stop = thread_.stopToken();
    if (COMPortFunc.Connected == 1) {
        if (unit_.SecondAddress != 0 && COMPortFunc.SearchWokenAddress == unit_.SecondAddress)
            target_ = unit_.SecondAddress;
    } else if (kLine()) {
        COMPortFunc.KLineFastInit(target_, stop);
        if (COMPortFunc.Connected == 0 && unit_.SecondAddress != 0 && !thread_.terminated()) {
            target_ = unit_.SecondAddress;
            COMPortFunc.KLineFastInit(target_, stop);
        }
    } else if (COMPortFunc.ElmInitKLine(stop)) {
        COMPortFunc.ElmFastInit(target_, stop);
    }
    return COMPortFunc.Connected == 1 && !thread_.terminated();
}

LinkSupervisor::Result LinkSupervisor::exchange(int n, bool closing)
{
    Result result = exchangeOnce(n, closing);
    // An answer from another address than the one asked is no answer of it.
    if (result.Answered && answerFromElsewhere())
        result.Answered = false;
    // Only a frame is data: bytes that make none (garbage, the ELM327's "NO DATA") count towards the lost
    // link, and leave a pass as unanswered as silence does.
    result.Data = result.Answered && COMPortFunc.NoDataCount == 0;
    if (result.Data)
        result.Refusal = COMPortFunc.Refusal;
    count(result);
    if (restoring_)
        return result;
    const bool restored = sayRestored(result);
    takeNaming();
    noteRefusal(result);
    // Once the link has proven itself, each frame is news; after a restoration only a whole pass is. The
    // frame that brought the link back leaves its text standing until the next one.
    if (restored)
        showCurrent();
    else if (result.Data && linkConfirmed_ && passFailures_ == 0)
        showReceived();
    // A unit silent for a while before its link is found lost (the lost link waits for several answers
    // without a frame): what is on show is no longer being read.
    if (failuresInRow_ >= kStaleAfterFailures && !unit_.LostOnSilentPass)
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

void LinkSupervisor::sendReleases()
{
    send(releases_.takeAll());
}

void LinkSupervisor::sendRefusedReleases()
{
    send(releases_.takeRefused());
}

void LinkSupervisor::sendReleasesAtEnd()
{
    TCOMPortFunc& link = COMPortFunc;
    if (releases_.empty() || !link.PortOpen() || link.DeviceLost())
        return;
    // Given up, the link is between the reconnection's wake-ups: the answers come as a session's again.
    link.SessionActive = 1;
    sendReleases();
}

void LinkSupervisor::send(std::vector<OutputReleases::Release> releases)
{
    if (releases.empty())
        return;
    const uint8_t syncDecoding = Hub().SyncDecoding.exchange(1);
    for (const OutputReleases::Release& release : releases) {
        fillBody(release.Request);
        const auto n = static_cast<int>(release.Request.size());
        const Result result = exchangeWith(release.Target, n, /*closing=*/true);
        releases_.keep(release);
        settleRelease(release.Target, release.Request, result);
    }
    Hub().SyncDecoding = syncDecoding;
}

// Only the unit's frame acknowledges it: the ELM327's "NO DATA" for a silent unit does not, nor a negative
// answer. A refusal is counted; unanswered, it waits for the unit to answer again. A unit whose test ended
// by itself refuses the test's stop: nothing runs there any more.
void LinkSupervisor::settleRelease(uint8_t target, std::span<const uint8_t> off, const Result& result)
{
    if (!result.Data)
        return;
    const uint16_t refusal = result.Refusal;
    const bool testStop = !off.empty() && off[0] == KwpService::StopRoutineByLocalIdentifier;
    if (refusal == 0 || testStop) {
        releases_.switchedOff(target, off);
        return;
    }
    if (releases_.refused(target, off) < kReleaseTries)
        return;
    releases_.switchedOff(target, off); // given up: the user is told
    const std::string_view reason = TErrorECU::NegativeResponseText(static_cast<uint8_t>(refusal & 0xFF));
    // Three lines and more, and the diagnosis goes on over the status: a short message would cut it, and be
    // gone in a moment.
    const QString text = t(releasetexts::kReleaseRefused) + QLatin1Char('\n') +
                         QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    postHost(
        [text](PollingHost& host) { host.showErrorNote(t(releasetexts::kReleaseRefusedCaption), text); });
}

// What the unit did not take outlives the diagnosis, and the user is told that it may still be on: also at
// the end of a start that never reached the unit, while an earlier diagnosis's releases still wait for it.
void LinkSupervisor::keepUnanswered()
{
    LeftReleases::keep(unitKey(), releases_.takeAll());
    if (LeftReleases::has(unitKey()))
        postHost([](PollingHost& host) { host.sayOutputsLeftOn(); });
}

void LinkSupervisor::startPassCount()
{
    passRefused_ = false;
    passExchanges_ = 0;
    passAnswered_ = 0;
    passFailures_ = 0;
}

void LinkSupervisor::count(const Result& result)
{
    lastFailed_ = !result.Answered;
    lastData_ = result.Data;
    ++passExchanges_;
    if (result.Data) {
        ++passAnswered_;
        failuresInRow_ = 0;
    } else {
        ++passFailures_;
        ++failuresInRow_;
    }
}

void LinkSupervisor::showStale()
{
    setPanel(kSharedPanel, t(frametexts::kLinkLostRestoring));
    showLost();
}

// A refusal is an answer but no data: the status tells it instead.
bool LinkSupervisor::sayRestored(const Result& result)
{
    if (!result.Data || result.Refusal != 0 || !restoredUnsaid_)
        return false;
    restoredUnsaid_ = false;
    setPanel(kSharedPanel, t(frametexts::kLinkRestored));
    return true;
}

// The read-outs are current before the text says data came: the window never says so beside shaded ones. A
// refusal is an answer, yet no data: the link holds, what the unit refuses is said instead.
void LinkSupervisor::showReceived()
{
    showCurrent();
    if (unitRefuses())
        showRefusal();
    else
        setPanel(1, t(frametexts::kDataReceived));
}

void LinkSupervisor::noteRefusal(const Result& result)
{
    if (!unit_.RefusalsShown || result.Refusal == 0 || !isRead(static_cast<uint8_t>(result.Refusal >> 8)))
        return;
    passRefused_ = true;
    refusing_ = true;
    refusalCode_ = static_cast<uint8_t>(result.Refusal & 0xFF);
    showRefusal();
}

void LinkSupervisor::setOtherUnit(std::string name)
{
    naming_.set(std::move(name));
}

void LinkSupervisor::takeNaming()
{
    std::optional<std::string> news = naming_.take();
    if (!unit_.RefusalsShown || !news || *news == otherUnit_)
        return;
    otherUnit_ = std::move(*news);
    showRefusal();
}

// The status names the other unit, else the last refusal; the window is told whether the unit refuses.
void LinkSupervisor::showRefusal()
{
    const bool refuses = unitRefuses();
    if (refuses != refusalShown_) {
        refusalShown_ = refuses;
        postHost([refuses](PollingHost& host) { host.setUnitRefusing(refuses); });
    }
    if (!otherUnit_.empty())
        setPanel(kSharedPanel, t(frametexts::kOtherUnit) + QString::fromStdString(otherUnit_));
    else if (refusing_)
        setPanel(kSharedPanel, t(TErrorECU::NegativeResponseText(refusalCode_)));
}

// A pass that kept the link and brought frames: the link holds again after a restoration, and a unit that
// fails after its next wake-up is woken after the shortest pause again. A pass without a refused read ends
// the refusal.
void LinkSupervisor::confirm()
{
    if (passAnswered_ == 0)
        return;
    const bool refusalEnded = refusing_ && !passRefused_;
    if (refusalEnded) {
        refusing_ = false;
        showRefusal();
    }
    if (!linkConfirmed_ || passFailures_ > 0 || refusalEnded)
        showReceived();
    linkConfirmed_ = true;
    failedWakeUps_ = 0;
}

// The frame left by the exchange names another sender than its target. A frame the answer thread has
// taken already was the unit's own.
bool LinkSupervisor::answerFromElsewhere() const
{
    std::lock_guard lock(Hub().RxLock);
    const TCOMPortFunc& link = COMPortFunc;
    return AnswerFrame::read(link.RxFrame.data(), link.RxCount) && link.RxCount > 2 &&
           link.RxFrame[1] == 0xF1 && link.RxFrame[2] != target_;
}

LinkSupervisor::Result LinkSupervisor::exchangeOnce(int n, bool closing)
{
    TCOMPortFunc& link = COMPortFunc;
    const std::stop_token stop = closing ? std::stop_token{} : thread_.stopToken();
    // A request is never sent under another unit's header: when the header cannot be moved, nothing goes out.
    if (!kLine() && link.ElmTarget != target_ && !link.ElmSetHeader(target_, stop))
        return {};
    link.PurgePort();
    link.StartExchangeTimer();
    if (!link.BuildRequest(target_, 0, n)) {
        guardExpired_ = true;
        return {};
    }
    Hub().Events.set(EventHub::PollStartedEvent);
    const EventHub::Wait wait = link.WaitExchangeDone(stop);
    if (wait == EventHub::Wait::TimedOut)
        guardExpired_ = true;
    if (wait != EventHub::Wait::Signalled)
        return {};
    Result result;
    result.Exchanged = true;
    if (link.AnswerReceived != 1)
        return result;
    result.Received = true;
    result.Answered = true;
    link.StopExchangeTimer();
    result.TimeMs = static_cast<int64_t>(std::trunc(link.ExchangeTimeMs.load()));
    if (!unit_.ExchangeTimeOnlyWhileLogging || link.LogEnabled == 1)
        LinkLog::text(std::string(frametexts::kLogExchangeTime) + NumberText::integer(result.TimeMs) +
                      unit_.ExchangeTimeEnd);
    return result;
}

void LinkSupervisor::restoreHeader()
{
    if (!kLine() && COMPortFunc.PortOpen() && COMPortFunc.ElmTarget != target_)
        COMPortFunc.ElmSetHeader(target_);
}

// With the K-Line adapter (and for some units with either) a cycle and its pause last the request
// interval together.
void LinkSupervisor::pace(int64_t cycleMs)
{
    const int interval = Live().RequestInterval;
    int64_t shown = cycleMs;
    if (interval > cycleMs && (kLine() || unit_.PaceWithElm)) {
        thread_.sleepMs(static_cast<int>(interval - cycleMs));
        shown = interval;
    }
    if (OnPaced)
        OnPaced(shown);
}

void LinkSupervisor::fillBody(std::span<const uint8_t> body)
{
    COMPortFunc.RequestBody.fill(0);
    std::copy_n(body.begin(), std::min<size_t>(body.size(), TCOMPortFunc::BodySize),
                COMPortFunc.RequestBody.begin());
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

// The last exchange failed (or, for a unit asking several modules, the whole pass since the last check),
// too many answers made no frame, the link guard ran out, or the port takes no writes.
bool LinkSupervisor::linkLost(bool tooManyNoData) const
{
    const TCOMPortFunc& link = COMPortFunc;
    bool answerMissing = false;
    if (unit_.LostOnSilentPass)
        answerMissing = passExchanges_ > 0 && passAnswered_ == 0;
    else if (unit_.LostWithoutStoredAnswer)
        answerMissing = link.AnswerValid == 0;
    else
        answerMissing = link.AnswerReceived == 0 || link.EchoOk == 0 || (passExchanges_ > 0 && lastFailed_);
    return link.PortWriteOk == 0 || answerMissing || tooManyNoData || guardExpired_;
}

LinkSupervisor::Flow LinkSupervisor::check()
{
    TCOMPortFunc& link = COMPortFunc;
    const bool tooManyNoData = link.NoDataCount > kLostNoDataCount;
    const bool lost = linkLost(tooManyNoData);
    if (!lost) {
        confirm();
        startPassCount();
        return Flow::Go;
    }
    startPassCount();
    restoredUnsaid_ = false;
    // Nothing read since is current, also when a tester-present brings the unit back without a new wake-up:
    // the charts break across the silence. The window takes no clicks for the unit until the link is back:
    // what the lost session's last requests tell it (a step cancelled) finds it so.
    showStale();
    postConnected(false);
    guardExpired_ = false;
    // Each answer of the check is decoded before the next request.
    const uint8_t syncDecoding = Hub().SyncDecoding.exchange(1);
    LinkLog::text(frametexts::kLogLinkLost);
    if (link.AnswerReceived == 0)
        LinkLog::text(frametexts::kLogNoAnswer);
    if (link.EchoOk == 0)
        LinkLog::text(frametexts::kLogNoEcho);
    if (link.PortWriteOk == 0)
        LinkLog::text(frametexts::kLogWriteError);

    // A port that takes no writes ends the diagnosis, unless its device is gone: that one is looked for
    // again on its path.
    const bool portFailing = link.PortWriteOk == 0 && !link.DeviceLost();
    link.TesterPresentOk = 0;
    // A unit that answers the tester-present but not its passes since the last restoration is woken again
    // instead, after a pause that grows while it keeps failing.
    if (!portFailing && linkConfirmed_) {
        restoring_ = true; // an answer to the tester-present is no data
        for (int i = 0; i < kTesterPresentTries && link.TesterPresentOk != 1 && !thread_.terminated(); ++i)
            request({0x3E});
        restoring_ = false;
    }
    linkConfirmed_ = false;
    Flow flow = Flow::Go;
    if (portFailing)
        flow = Flow::End;
    else if (link.TesterPresentOk == 1) {
        restoredUnsaid_ = true;
        postConnected(true);
    } else if (!thread_.terminated()) // a stop ends the loop at its next check
        flow = reconnect();
    Hub().SyncDecoding = syncDecoding;
    startPassCount(); // the check's own exchanges belong to no pass
    return flow;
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
    restoring_ = true;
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
    restoring_ = false;
    if (link.Connected == 1) {
        restoredUnsaid_ = true;
        postConnected(true);
        // What was left switched on is switched off before anything else is asked of the unit, in the
        // session it needs.
        openSessionAndRelease();
        if (OnReconnected)
            OnReconnected();
        return Flow::Go;
    }
    return Flow::End;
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
    keepUnanswered();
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
    postConnected(false);
    const QString status =
        portStatus_.isEmpty() ? QString::fromStdString(COMPortFunc.PortStatus()) : portStatus_;
    const bool connected = COMPortFunc.Connected == 1;
    postHost([status, connected](PollingHost& host) { host.FinishDiagnosis(status, connected); });
}

// The window writes panel 1 too (a saved log): a text for it goes again once the window wrote there
// since, so that the next answer shows "data received" again instead of the window's older message.
void LinkSupervisor::setPanel(int panel, const QString& text)
{
    if (panel < 0 || panel >= 4)
        return;
    const bool overwritten = panel == kSharedPanel && messageWrites_->load() != messageShownAt_->load();
    if (panelTexts_[panel] == text && !overwritten)
        return;
    panelTexts_[panel] = text;
    postHost([panel, text, writes = messageWrites_, shownAt = messageShownAt_](PollingHost& host) {
        host.setStatusText(panel, text);
        if (panel == kSharedPanel)
            shownAt->store(writes->load());
    });
}

void LinkSupervisor::showInterval(int64_t shownMs)
{
    setPanel(3, t(frametexts::kInterval) + QString::number(shownMs) + t(frametexts::kMs));
}

void LinkSupervisor::postProgress(int position)
{
    postHost([position](PollingHost& host) { host.setProgress(position); });
}

void LinkSupervisor::postWarning(const QString& text)
{
    postHost([text](PollingHost& host) { host.showWarning(text); });
}

void LinkSupervisor::sayUnsent(PendingRequests* pending)
{
    if (!pending)
        return;
    if (const QString unsent = pending->takeUnsent(); !unsent.isEmpty())
        postWarning(unsent);
}

void LinkSupervisor::showBox(const QString& caption, const QString& text)
{
    synchronizeHost([caption, text](PollingHost& host) { host.showErrorBox(caption, text); });
}

void LinkSupervisor::postHost(std::function<void(PollingHost&)> step)
{
    PollingHost* host = &host_;
    WorkerThread::post([host, step = std::move(step)] { step(*host); }, context_);
}

void LinkSupervisor::synchronizeHost(const std::function<void(PollingHost&)>& step)
{
    PollingHost* host = &host_;
    thread_.synchronize([host, step] { step(*host); });
}
