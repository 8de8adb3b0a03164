#include "frame/UnitPollingThread.h"

#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

UnitPollingThread::UnitPollingThread(Setup setup)
    : setup_(std::move(setup)), link_(*this, *setup_.Host, setup_.Unit, std::move(setup_.Owner))
{
    link_.OnLinkLost = [this] { linkLost(); };
    link_.OnReconnected = [this] { linkRestored(); };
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
        // answer thread reads the mode when its pass starts, which may be after the answer came.
        startRequests();
        Hub().SyncDecoding = setup_.Pipelined ? 0 : 1;
        while (closingRequest_) {
            if (terminated()) {
                stoppedByUser = true;
                break;
            }
            if (link_.check() == LinkSupervisor::Flow::End)
                break;
            if (terminated())
                continue;
            ++passes_;
            pass(setup_.ActivePage ? setup_.ActivePage->load() : 0);
        }
    }
    if (stoppedByUser && COMPortFunc.Connected == 1) {
        endRequests();
        closingRequest({0x82});
    }
    if (answerThread_)
        answerThread_->stopAndJoin();
    link_.end();
}

bool UnitPollingThread::Exchange(uint8_t target, int n)
{
    if (terminated())
        return false;
    // The unit's own address stays what it was: the next request goes there again.
    const uint8_t unitAddress = link_.target();
    link_.setTarget(target);
    const LinkSupervisor::Result result = link_.exchange(n);
    link_.setTarget(unitAddress);
    if (result.Answered)
        link_.pace(result.TimeMs);
    return result.Exchanged;
}

bool UnitPollingThread::request(std::initializer_list<uint8_t> body)
{
    return request(std::span<const uint8_t>(body.begin(), body.size()));
}

bool UnitPollingThread::request(std::span<const uint8_t> body)
{
    return link_.request(body);
}

bool UnitPollingThread::closingRequest(std::initializer_list<uint8_t> body)
{
    return closingRequest(std::span<const uint8_t>(body.begin(), body.size()));
}

bool UnitPollingThread::closingRequest(std::span<const uint8_t> body)
{
    LinkSupervisor::fillBody(body);
    const LinkSupervisor::Result result = link_.exchange(static_cast<int>(body.size()), /*closing=*/true);
    if (result.Answered)
        link_.pace(result.TimeMs);
    return result.Answered;
}

bool UnitPollingThread::requestTo(uint8_t target, std::initializer_list<uint8_t> body)
{
    if (terminated())
        return false;
    LinkSupervisor::fillBody(std::span<const uint8_t>(body.begin(), body.size()));
    return Exchange(target, static_cast<int>(body.size()));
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
    return answerThread_ && answerThread_->waitDecoded(stopToken(), COMPortFunc.GuardMs);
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

void UnitPollingThread::ClearErrorGrid()
{
    link_.synchronizeHost([](PollingHost& h) { h.ClearErrorGrid(); });
}

void UnitPollingThread::startAnswerThread()
{
    answerThread_ = std::make_unique<UnitAnswerThread>(setup_.Answer);
    answerThread_->start();
}
