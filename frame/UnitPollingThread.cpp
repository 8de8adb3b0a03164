#include "frame/UnitPollingThread.h"

#include "frame/CommandWord.h"
#include "frame/ReadOuts.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"

#include <utility>

UnitPollingThread::UnitPollingThread(Setup setup)
    : DiagnosisThread(diagnosisStart(setup)), setup_(std::move(setup))
{
}

// A unit window never shows a refusing unit as answering.
DiagnosisThread::Start UnitPollingThread::diagnosisStart(Setup& setup)
{
    Start start;
    start.Host = setup.Host;
    start.Unit = setup.Unit;
    start.Unit.RefusalsShown = true;
    start.Owner = std::move(setup.Owner);
    start.Pending = setup.Pending;
    start.Releases = std::move(setup.Releases);
    start.OnLossTaken = std::move(setup.OnLossTaken);
    start.OnRequest = std::move(setup.OnRequest);
    return start;
}

UnitPollingThread::~UnitPollingThread()
{
    stopAndJoin();
}

// What the window reads once a run is asked for again by the thread itself; nothing of the unit before stays
// on show.
void UnitPollingThread::forgetShown()
{
    if (setup_.WindowReadOuts)
        setup_.WindowReadOuts->readsDue();
    link().postHost([](PollingHost& h) { h.forgetReadOuts(); });
}

void UnitPollingThread::runPass()
{
    pass(setup_.ActivePage ? setup_.ActivePage->load() : 0);
}

int32_t UnitPollingThread::take(std::atomic<int32_t>& command)
{
    return clickWaits(command) ? 0 : command.exchange(0);
}

std::optional<uint32_t> UnitPollingThread::takeWord(std::atomic<int32_t>& word,
                                                    std::initializer_list<int> kinds)
{
    if (clickWaits(word))
        return std::nullopt;
    return CommandWord::take(word, kinds);
}

bool UnitPollingThread::clickWaits(const std::atomic<int32_t>& member) const
{
    const int32_t value = member.load();
    return !link().clicksGo() && value != 0 &&
           !(setup_.WindowReadOuts && setup_.WindowReadOuts->asksItself(member, value));
}

bool UnitPollingThread::switchOn(std::span<const uint8_t> on, std::span<const uint8_t> off,
                                 std::string_view name)
{
    return switchOn(link().target(), on, off, name);
}

bool UnitPollingThread::switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                                 std::string_view name)
{
    if (terminated())
        return false;
    return link().switchOn(target, on, off, name, goesOutAfterStop()).Exchanged;
}

bool UnitPollingThread::switchOff(std::span<const uint8_t> off)
{
    return switchOff(link().target(), off);
}

// Forgotten only once the unit answered it: one a stop kept back or a silent unit missed goes out again
// with the others.
bool UnitPollingThread::switchOff(uint8_t target, std::span<const uint8_t> off)
{
    if (terminated() && !goesOutAfterStop())
        return false;
    // Another unit behind the link gets nothing of the window's unit: what is on there stays due.
    if (link().otherUnit())
        return false;
    LinkSupervisor::fillBody(off);
    const LinkSupervisor::Result result = send(target, static_cast<int>(off.size()), goesOutAfterStop());
    link().settleRelease(target, off, result);
    return result.Exchanged;
}

bool UnitPollingThread::requestEnclosed(uint8_t target, std::initializer_list<uint8_t> body)
{
    const bool exchanged = requestTo(target, body);
    link().restoreHeader();
    return exchanged;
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

bool UnitPollingThread::prepareWrite(uint8_t target, std::initializer_list<uint8_t> body,
                                     const std::function<bool()>& took)
{
    if (terminated() || !requestTo(target, body) || !link().lastAnswered())
        return false;
    return answersDecoded() && took() && !terminated();
}

bool UnitPollingThread::writeRequest(uint8_t target, std::initializer_list<uint8_t> body, const char* failed)
{
    const bool exchanged = requestTo(target, body);
    if (exchanged && !link().lastAnswered())
        sayWriteFailure(failed);
    return exchanged;
}

void UnitPollingThread::tellWrite(bool written, const char* done, const char* failed)
{
    link().postWarning(t(written ? done : failed));
    sayWriteFailure(written ? nullptr : failed);
}

void UnitPollingThread::sayWriteFailure(const char* failed)
{
    const QString text = failed ? t(failed) : QString();
    link().postHost([text](PollingHost& host) { host.showWriteFailure(text); });
}

void UnitPollingThread::ClearErrorGrid()
{
    link().synchronizeHost([](PollingHost& h) { h.ClearErrorGrid(); });
}

void UnitPollingThread::startAnswerThread()
{
    UnitAnswerThread::Setup answer = setup_.Answer;
    answer.OnNaming = [this](std::string otherUnit) { link().setOtherUnit(std::move(otherUnit)); };
    // Nothing of another unit stays on show, not even what it answered before it named itself.
    answer.OnOtherUnit = [host = setup_.Host] { host->forgetReadOuts(); };
    // Nothing the user asks goes to a unit the answers have not told.
    answer.OnTold = [host = setup_.Host](bool told) { host->setUnitTold(told); };
    answerThread_ = std::make_unique<UnitAnswerThread>(std::move(answer));
    link().holdUntilTold(&answerThread_->displayHold(), [this] { return answersDecoded(); });
    answerThread_->start();
}

void UnitPollingThread::stopAnswerThread()
{
    if (answerThread_)
        answerThread_->stopAndJoin();
}

bool UnitPollingThread::collectIdentity()
{
    if (!answerThread_)
        return false;
    answerThread_->collectIdentity();
    return true;
}

std::string UnitPollingThread::takeIdentity()
{
    return answerThread_ ? answerThread_->takeIdentity() : std::string();
}

bool UnitPollingThread::waitDecoded(std::stop_token stop, int timeoutMs)
{
    return answerThread_ && answerThread_->waitDecoded(stop, timeoutMs);
}
