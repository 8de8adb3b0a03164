#include "answer/AnswerSteps.h"

#include "answer/EngineAnswerFrame.h"
#include "link/MainHub.h"

#include <mutex>

namespace {

using Bits = EventHub::Bits;
constexpr Bits kAnswerReady = EventHub::bit(EventHub::AnswerReadyEvent);
constexpr Bits kExchangeOver = EventHub::bit(EventHub::ExchangeOverEvent);
constexpr Bits kExchangeDone = EventHub::bit(EventHub::ExchangeDoneEvent);
constexpr Bits kProcessed = EventHub::bit(EventHub::AnswerProcessedEvent);

// The answer of the current exchange is in.
Bits synchronous(Bits set)
{
    return (set & kAnswerReady) ? kAnswerReady | (set & kExchangeOver) : 0;
}

// The next exchange began, so the previous answer may be decoded while it runs. An exchange that began
// without a valid answer before it raised no such event, and this pass may have started only after it
// ended: then the polling thread waits for this pass (its exchange is done, nothing processed it) and no
// exchange begins until the answer it announced is decoded, so that answer is taken now.
Bits pipelined(Bits set)
{
    if (set & kExchangeOver)
        return kExchangeOver | (set & kAnswerReady);
    const bool awaited = (set & kExchangeDone) && !(set & kProcessed);
    return awaited && (set & kAnswerReady) ? kAnswerReady : 0;
}

// One by one, the answer thread waits for the answer of the exchange on the line: the exchange thread
// need not wait for it to look at the one before.
void setTaker(AnswerHandOver::Taker taker)
{
    std::lock_guard<std::mutex> guard(Hub().RxLock);
    Hub().HandOver.setTaker(taker);
}

} // namespace

namespace AnswerSteps {

Woken waitForAnswer(AnswerLink& link, std::stop_token stop)
{
    static const EventHub::Pick kSynchronous = synchronous;
    static const EventHub::Pick kPipelined = pipelined;
    const bool pipelinedPass = link.answerValid() == 1 && Hub().SyncDecoding.load() == 0;
    if (!pipelinedPass)
        setTaker(AnswerHandOver::Taker::AwaitsNext);
    Bits taken = 0;
    const EventHub::Wait wait =
        pipelinedPass
            ? Hub().Events.waitPick(kExchangeOver | kAnswerReady | kExchangeDone, kPipelined, taken, stop)
            : Hub().Events.waitPick(kAnswerReady, kSynchronous, taken, stop);
    if (!pipelinedPass)
        setTaker(AnswerHandOver::Taker::TakesStored);
    if (wait != EventHub::Wait::Signalled)
        return Woken::Stopped;
    return pipelinedPass && (taken & kExchangeOver) ? Woken::HandedOver : Woken::AnswerIn;
}

bool takeAnswer(AnswerLink& link, std::span<const uint8_t> sources, AnswerPayload& payload, Woken woken)
{
    std::lock_guard<std::mutex> guard(Hub().RxLock);
    if (woken == Woken::HandedOver && Hub().HandOver.storedSinceHandOver())
        return false;
    const EngineAnswerFrame::Take take =
        EngineAnswerFrame::take(link.rxFrame(), link.rxCount(), payload, sources);
    Hub().HandOver.looked();
    if (take == EngineAnswerFrame::Take::NotForUs)
        return false;
    link.clearRxFrame();
    return take == EngineAnswerFrame::Take::Accepted;
}

} // namespace AnswerSteps
