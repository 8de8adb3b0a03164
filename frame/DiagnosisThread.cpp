#include "frame/DiagnosisThread.h"

#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

#include <optional>
#include <utility>

DiagnosisThread::DiagnosisThread(Start start)
    : host_(*start.Host), pending_(start.Pending),
      link_(*this, *start.Host, std::move(start.Unit), std::move(start.Owner), std::move(start.Releases)),
      deferredStop_(start.Pending), onLossTakenHook_(std::move(start.OnLossTaken))
{
    link_.takeClicksOf(pending_);
    link_.onRequest(std::move(start.OnRequest));
    // A click can wait only once the unit is connected: from then on, with the session's and the start
    // requests, a stop lets it go out first. Before, while the port is searched or the unit woken, a stop is
    // at once.
    link_.OnConnected = [this] {
        deferredStop_.passesRun();
        connected();
    };
    link_.OpenSession = [this] { openSession(); };
    // A click the passes have not taken when the link is taken for lost never goes out over the link that
    // comes back, also when a TesterPresent brings it back at once: it is dropped now, and said.
    link_.OnLossTaken = [this] { onLossTaken(); };
    link_.OnLinkLost = [this] { onLinkLost(); };
    link_.OnReconnected = [this] { restored(); };
    link_.AwaitDecoded = [this](bool closing) {
        return waitDecoded(closing ? std::stop_token{} : stopToken(), COMPortFunc.GuardMs);
    };
}

DiagnosisThread::~DiagnosisThread()
{
    stopAndJoin();
}

void DiagnosisThread::execute()
{
    bool stoppedByUser = false;
    const bool endRun = link_.endRun();
    if (link_.connect([this] { startAnswerThread(); })) {
        // The start requests are decoded before the passes begin; only then is decoding pipelined. The
        // answer thread reads the mode when its pass starts, which may be after the answer came. A stop
        // during the wake-up skips them.
        const uint64_t answers = link_.answers();
        if (!terminated())
            identify(&DiagnosisThread::startRequests);
        releaseAfterIdentification(link_.answers() != answers);
        link_.setPipelined(pipelined());
        // The program's end tries each release once, then ends the session as a stop does.
        stoppedByUser = endRun;
        if (!endRun)
            runPasses(stoppedByUser);
    }
    // However the passes ended, what the thread switched on is switched off before the session ends (best
    // effort over a link given up).
    if (stoppedByUser && !endRun && COMPortFunc.Connected == 1)
        identifyAtEnd();
    if (!endRun)
        link_.sendReleasesAtEnd();
    if (stoppedByUser && COMPortFunc.Connected == 1) {
        endRequests();
        closingRequest({0x82});
    }
    link_.sayUnsent(pending_);
    stopAnswerThread();
    link_.end();
}

void DiagnosisThread::runPasses(bool& stoppedByUser)
{
    while (closingRequest_) {
        if (deferredStop_.due(passes_))
            terminate();
        if (terminated()) {
            stoppedByUser = true;
            return;
        }
        if (link_.check() == LinkSupervisor::Flow::End)
            return;
        if (terminated())
            continue;
        if (enterPass() == LinkSupervisor::Flow::End)
            return;
        link_.tellUnitBeforeClicks();
        // Inside the access the unit may require for them.
        link_.sendRefusedReleases();
        ++passes_;
        runPass();
    }
}

// What the unit answers to the requests that read it (its identification) tells it from another unit of its
// kind: what is switched on from now is due to it, and only what is due to it goes out; while something is
// due, the record that names it is read after them. A stop before they were all answered leaves the unit
// unidentified, unless something is due to it: then a stop that lands among them lets the rest go out as
// closing requests, so that what is due still reaches the unit once it is read whole.
void DiagnosisThread::identify(void (DiagnosisThread::*read)())
{
    std::optional<WholeWrite> due;
    if (outputsOn())
        due.emplace(*this);
    const uint64_t answers = link_.answers();
    if (!collectIdentity())
        return;
    (this->*read)();
    identified_ = !stopped() && link_.answers() != answers && answersDecoded();
    link_.identified(takeIdentity());
    readNamingWhileDue();
}

// The user stopped before the unit was read: what is due to it still goes out, once its identification, read
// now, says that it is the unit it is due to.
void DiagnosisThread::identifyAtEnd()
{
    if (identified_ || link_.releases().empty())
        return;
    DecodeEachAnswer each;
    identify(&DiagnosisThread::startRequests);
}

// A unit whose identification does not tell it from the others of its kind is named by its record
// (LinkUnit::NamingReads) before anything due goes out to it, at the start and after a reconnection, so that
// the release waits for it too.
void DiagnosisThread::readNamingWhileDue()
{
    if (outputsOn())
        link_.readNaming(goesOutAfterStop());
}

// What is due to the unit goes out once the answers that read it (its identification) have been decoded: not
// to another unit. It goes out also after a stop, so the wait does too (bounded by the link guard).
void DiagnosisThread::releaseAfterIdentification(bool answered)
{
    if (link_.releases().empty())
        return;
    if (answered)
        waitDecoded(std::stop_token{}, COMPortFunc.GuardMs);
    link_.sendReleases();
}

// Another unit may have been put at the address while the link was lost: nothing of the one before stays on
// show, and the new one is read as a start reads it (inside the link check, which decodes each answer before
// the next request goes out); what is due goes out, as at the start, only once it did not name another unit.
// The thread never waits for the window here: the window puts its read-outs back after what it was shown
// before and before what is read now.
void DiagnosisThread::restored()
{
    deferredStop_.passesRun();
    forgetShown();
    const uint64_t answers = link_.answers();
    identify(&DiagnosisThread::readUnitAgain);
    releaseAfterIdentification(link_.answers() != answers);
}

void DiagnosisThread::stopAfterClicks()
{
    if (!deferredStop_.defer(passes_))
        terminate();
}

void DiagnosisThread::onLossTaken()
{
    if (onLossTakenHook_)
        onLossTakenHook_();
    lossTaken();
    link_.sayUnsent(pending_);
}

// While there is a chance the unit still hears it, nothing is left running there. A click the passes have
// not taken yet would go out only after the reconnection, if ever: it is dropped now, and said.
void DiagnosisThread::onLinkLost()
{
    if (deferredStop_.passesHalt())
        terminate();
    linkLost();
    link_.sayUnsent(pending_);
}

// The answer thread decodes one by one only once it has caught up with the answer left from pipelined
// decoding, which the next exchange's start releases; so at least one exchange has gone out under
// DecodeEachAnswer before this is asked (each exchange under it has waited so already).
bool DiagnosisThread::answersDecoded()
{
    const std::stop_token stop = goesOutAfterStop() ? std::stop_token{} : stopToken();
    return waitDecoded(stop, COMPortFunc.GuardMs);
}

bool DiagnosisThread::Exchange(uint8_t target, int n)
{
    return send(target, n, goesOutAfterStop()).Exchanged;
}

// The unit's own address stays what it was: the next request goes there again.
LinkSupervisor::Result DiagnosisThread::send(uint8_t target, int n, bool afterStop)
{
    if (terminated() && !afterStop)
        return {};
    return link_.exchangeWith(target, n, afterStop);
}

bool DiagnosisThread::request(std::initializer_list<uint8_t> body)
{
    return request(std::span<const uint8_t>(body.begin(), body.size()));
}

bool DiagnosisThread::request(std::span<const uint8_t> body)
{
    return requestTo(link_.target(), body);
}

bool DiagnosisThread::closingRequest(std::initializer_list<uint8_t> body)
{
    return closingRequest(std::span<const uint8_t>(body.begin(), body.size()));
}

bool DiagnosisThread::closingRequest(std::span<const uint8_t> body)
{
    LinkSupervisor::fillBody(body);
    return send(link_.target(), static_cast<int>(body.size()), /*afterStop=*/true).Answered;
}

bool DiagnosisThread::requestTo(uint8_t target, std::initializer_list<uint8_t> body)
{
    return requestTo(target, std::span<const uint8_t>(body.begin(), body.size()));
}

bool DiagnosisThread::requestTo(uint8_t target, std::span<const uint8_t> body)
{
    if (terminated() && !goesOutAfterStop())
        return false;
    LinkSupervisor::fillBody(body);
    return Exchange(target, static_cast<int>(body.size()));
}

DiagnosisThread::DecodeEachAnswer::DecodeEachAnswer() : previous_(Hub().SyncDecoding.exchange(1)) {}

DiagnosisThread::DecodeEachAnswer::~DecodeEachAnswer()
{
    Hub().SyncDecoding = previous_;
}
