#include "frame/UnitPollingThread.h"

#include "frame/ReadOuts.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"

#include <optional>

UnitPollingThread::UnitPollingThread(Setup setup)
    : setup_(std::move(setup)),
      link_(*this, *setup_.Host, shownRefusing(setup_.Unit), std::move(setup_.Owner), setup_.Releases),
      deferredStop_(setup_.Pending)
{
    link_.takeClicksOf(setup_.Pending);
    link_.OnLinkLost = [this] { onLinkLost(); };
    // A click the passes have not taken when the link is taken for lost never goes out over the link that
    // comes back, also when a TesterPresent brings it back at once: it is dropped now, and said.
    link_.OnLossTaken = [this] {
        if (setup_.OnLossTaken)
            setup_.OnLossTaken();
        lossTaken();
        link_.sayUnsent(setup_.Pending);
    };
    link_.onRequestOut(setup_.OnRequestOut);
    link_.OnReconnected = [this] { restored(); };
    link_.OpenSession = [this] { openSession(); };
    // A click can wait only once the unit is connected: from then on, with the session's and the start
    // requests, a stop lets it go out first. Before, while the port is searched or the unit woken, a stop is
    // at once.
    link_.OnConnected = [this] { deferredStop_.passesRun(); };
}

// A unit window never shows a refusing unit as answering, and sends what is due to its unit only once the
// identification did not name another one.
LinkSupervisor::Unit UnitPollingThread::shownRefusing(LinkSupervisor::Unit unit)
{
    unit.RefusalsShown = true;
    unit.ReleasesAfterIdentification = true;
    return unit;
}

// Another unit may have been put at the address while the link was lost: nothing of the one before stays on
// show, and the new one is read as a start reads it (inside the link check, which decodes each answer before
// the next request goes out); what is due goes out, as at the start, only once it did not name another unit.
// The thread never waits for the window here: what it reads once a run it asks for again itself, and the
// window puts its read-outs back after what it was shown before and before what is read now.
void UnitPollingThread::restored()
{
    deferredStop_.passesRun();
    if (setup_.WindowReadOuts)
        setup_.WindowReadOuts->readsDue();
    link_.postHost([](PollingHost& h) { h.forgetReadOuts(); });
    const uint64_t answers = link_.answers();
    identify(&UnitPollingThread::readUnitAgain);
    releaseAfterIdentification(link_.answers() != answers);
}

UnitPollingThread::~UnitPollingThread()
{
    stopAndJoin();
}

void UnitPollingThread::execute()
{
    bool stoppedByUser = false;
    if (link_.connect([this] { startAnswerThread(); })) {
        // The start requests are decoded before the passes begin; only then is decoding pipelined. The
        // answer thread reads the mode when its pass starts, which may be after the answer came. A stop
        // during the wake-up skips them.
        const uint64_t answers = link_.answers();
        if (!terminated())
            identify(&UnitPollingThread::startRequests);
        releaseAfterIdentification(link_.answers() != answers);
        Hub().SyncDecoding = setup_.Pipelined ? 0 : 1;
        while (closingRequest_) {
            if (deferredStop_.due(passes_))
                terminate();
            if (terminated()) {
                stoppedByUser = true;
                break;
            }
            if (link_.check() == LinkSupervisor::Flow::End)
                break;
            if (terminated())
                continue;
            link_.sendRefusedReleases();
            ++passes_;
            pass(setup_.ActivePage ? setup_.ActivePage->load() : 0);
        }
    }
    // However the passes ended, what the thread switched on is switched off before the session ends (best
    // effort over a link given up).
    if (stoppedByUser && COMPortFunc.Connected == 1)
        identifyAtEnd();
    link_.sendReleasesAtEnd();
    if (stoppedByUser && COMPortFunc.Connected == 1) {
        endRequests();
        closingRequest({0x82});
    }
    link_.sayUnsent(setup_.Pending);
    if (answerThread_)
        answerThread_->stopAndJoin();
    link_.end();
}

// What the unit answers to the requests that read it (its identification) tells it from another unit of its
// kind: what is switched on from now is due to it, and only what is due to it goes out; while something is
// due, the record that names it is read after them. A stop before they were all answered leaves the unit
// unidentified, unless something is due to it: then a stop that lands among them lets the rest go out as
// closing requests, so that what is due still reaches the unit once it is read whole.
void UnitPollingThread::identify(void (UnitPollingThread::*read)())
{
    if (!answerThread_)
        return;
    std::optional<WholeWrite> due;
    if (outputsOn())
        due.emplace(*this);
    const uint64_t answers = link_.answers();
    answerThread_->collectIdentity();
    (this->*read)();
    identified_ = !stopped() && link_.answers() != answers && answersDecoded();
    link_.identified(answerThread_->takeIdentity());
    readNamingWhileDue();
}

// The user stopped before the unit was read: what is due to it still goes out, once its identification, read
// now, says that it is the unit it is due to.
void UnitPollingThread::identifyAtEnd()
{
    if (identified_ || link_.releases().empty())
        return;
    DecodeEachAnswer each;
    identify(&UnitPollingThread::startRequests);
}

// A unit whose identification does not tell it from the others of its kind is named by its record before
// anything due goes out to it.
void UnitPollingThread::readNamingWhileDue()
{
    const std::span<const uint8_t> naming = namingRequest();
    if (!naming.empty() && outputsOn())
        request(naming);
}

// What is due to the unit goes out once the answers that read it (its identification) have been decoded: not
// to another unit. It goes out also after a stop, so the wait does too (bounded by the link guard).
void UnitPollingThread::releaseAfterIdentification(bool answered)
{
    if (link_.releases().empty())
        return;
    if (answered && answerThread_)
        answerThread_->waitDecoded(std::stop_token{}, COMPortFunc.GuardMs);
    link_.sendReleases();
}

void UnitPollingThread::stopAfterClicks()
{
    if (!deferredStop_.defer(passes_))
        terminate();
}

// While there is a chance the unit still hears it, nothing is left running there. A click the passes have
// not taken yet would go out only after the reconnection, if ever: it is dropped now, and said.
void UnitPollingThread::onLinkLost()
{
    if (deferredStop_.passesHalt())
        terminate();
    linkLost();
    link_.sayUnsent(setup_.Pending);
}

bool UnitPollingThread::Exchange(uint8_t target, int n)
{
    return send(target, n, goesOutAfterStop()).Exchanged;
}

// The unit's own address stays what it was: the next request goes there again.
LinkSupervisor::Result UnitPollingThread::send(uint8_t target, int n, bool afterStop)
{
    if (terminated() && !afterStop)
        return {};
    return link_.exchangeWith(target, n, afterStop);
}

bool UnitPollingThread::request(std::initializer_list<uint8_t> body)
{
    return request(std::span<const uint8_t>(body.begin(), body.size()));
}

bool UnitPollingThread::request(std::span<const uint8_t> body)
{
    return requestTo(link_.target(), body);
}

bool UnitPollingThread::closingRequest(std::initializer_list<uint8_t> body)
{
    return closingRequest(std::span<const uint8_t>(body.begin(), body.size()));
}

bool UnitPollingThread::closingRequest(std::span<const uint8_t> body)
{
    LinkSupervisor::fillBody(body);
    return send(link_.target(), static_cast<int>(body.size()), /*afterStop=*/true).Answered;
}

bool UnitPollingThread::requestTo(uint8_t target, std::initializer_list<uint8_t> body)
{
    return requestTo(target, std::span<const uint8_t>(body.begin(), body.size()));
}

bool UnitPollingThread::requestTo(uint8_t target, std::span<const uint8_t> body)
{
    if (terminated() && !goesOutAfterStop())
        return false;
    LinkSupervisor::fillBody(body);
    return Exchange(target, static_cast<int>(body.size()));
}

bool UnitPollingThread::switchOn(std::span<const uint8_t> on, std::span<const uint8_t> off, Stop kind)
{
    return switchOn(link_.target(), on, off, kind);
}

bool UnitPollingThread::switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                                 Stop kind)
{
    if (terminated())
        return false;
    return link_.switchOn(target, on, off, kind, goesOutAfterStop()).Exchanged;
}

bool UnitPollingThread::switchOff(std::span<const uint8_t> off)
{
    return switchOff(link_.target(), off);
}

// Forgotten only once the unit answered it: one a stop kept back or a silent unit missed goes out again
// with the others.
bool UnitPollingThread::switchOff(uint8_t target, std::span<const uint8_t> off)
{
    if (terminated() && !goesOutAfterStop())
        return false;
    LinkSupervisor::fillBody(off);
    const LinkSupervisor::Result result = send(target, static_cast<int>(off.size()), goesOutAfterStop());
    link_.settleRelease(target, off, result);
    return result.Exchanged;
}

bool UnitPollingThread::requestEnclosed(uint8_t target, std::initializer_list<uint8_t> body)
{
    const bool exchanged = requestTo(target, body);
    link_.restoreHeader();
    return exchanged;
}

UnitPollingThread::DecodeEachAnswer::DecodeEachAnswer() : previous_(Hub().SyncDecoding.exchange(1)) {}

UnitPollingThread::DecodeEachAnswer::~DecodeEachAnswer()
{
    Hub().SyncDecoding = previous_;
}

// The answer thread decodes one by one only once it has caught up with the answer left from pipelined
// decoding, which the next exchange's start releases; so at least one exchange has gone out under
// DecodeEachAnswer before this is asked.
bool UnitPollingThread::answersDecoded()
{
    const std::stop_token stop = goesOutAfterStop() ? std::stop_token{} : stopToken();
    return answerThread_ && answerThread_->waitDecoded(stop, COMPortFunc.GuardMs);
}

void UnitPollingThread::countWrites()
{
    COMPortFunc.WriteAckCount = 0;
}

bool UnitPollingThread::writeAcknowledged(int times)
{
    return writesDecoded() && COMPortFunc.WriteAckCount == times;
}

bool UnitPollingThread::writeAcknowledged()
{
    return writesDecoded() && COMPortFunc.WriteAckCount > 0;
}

// Pipelined, the answer to the last write is decoded only once the next request has gone out.
bool UnitPollingThread::writesDecoded()
{
    return Hub().SyncDecoding == 1 && answersDecoded();
}

bool UnitPollingThread::writeRequest(uint8_t target, std::initializer_list<uint8_t> body, const char* failed)
{
    const bool exchanged = requestTo(target, body);
    if (exchanged && !link_.lastAnswered())
        sayWriteFailure(failed);
    return exchanged;
}

void UnitPollingThread::tellWrite(bool written, const char* done, const char* failed)
{
    link_.postWarning(t(written ? done : failed));
    sayWriteFailure(written ? nullptr : failed);
}

void UnitPollingThread::sayWriteFailure(const char* failed)
{
    const QString text = failed ? t(failed) : QString();
    link_.postHost([text](PollingHost& host) { host.showWriteFailure(text); });
}

void UnitPollingThread::ClearErrorGrid()
{
    link_.synchronizeHost([](PollingHost& h) { h.ClearErrorGrid(); });
}

void UnitPollingThread::startAnswerThread()
{
    UnitAnswerThread::Setup answer = setup_.Answer;
    answer.OnNaming = [this](std::string otherUnit) { link_.setOtherUnit(std::move(otherUnit)); };
    // Nothing of another unit stays on show, not even what it answered before it named itself.
    answer.OnOtherUnit = [host = setup_.Host] { host->forgetReadOuts(); };
    answerThread_ = std::make_unique<UnitAnswerThread>(std::move(answer));
    answerThread_->start();
}
