/*
 * Two steps for handling an answer: waitForAnswer blocks until the event that fits the link's
 * current mode is signalled, and takeAnswer then copies the payload out under RxLock.
 */
#include "engine/decode/AnswerSteps.h"

#include "engine/decode/EngineAnswerFrame.h"
#include "link/MainHub.h"

#include <mutex>

namespace AnswerSteps {

bool waitForAnswer(AnswerLink& link, std::stop_token stop)
{
    EventHub& events = Hub().Events;
    const bool pipelined = link.answerValid() == 1 && Hub().SyncDecoding.load() == 0;
    const EventHub::Id awaited = pipelined ? EventHub::ExchangeOverEvent : EventHub::AnswerReadyEvent;
    const EventHub::Id other = pipelined ? EventHub::AnswerReadyEvent : EventHub::ExchangeOverEvent;
    if (events.wait(awaited, stop) != EventHub::Wait::Signalled)
        return false;
    // Left signalled, the other event could end a later wait at once after the mode changes.
    events.reset(other);
    return true;
}

bool takeAnswer(AnswerLink& link, std::span<const uint8_t> sources, AnswerPayload& payload)
{
    std::lock_guard<std::mutex> guard(Hub().RxLock);
    const EngineAnswerFrame::Take take = EngineAnswerFrame::take(link.rxFrame(), link.rxCount(), payload, sources);
    if (take == EngineAnswerFrame::Take::NotForUs)
        return false;
    // A frame without a valid length is cleared too; only NotForUs leaves it in place.
    link.clearRxFrame();
    return take == EngineAnswerFrame::Take::Accepted;
}

} // namespace AnswerSteps
