/*
 * Takes answers from the link one by one, decodes them on its own thread and posts what is to be
 * displayed to the context given in the setup. It starts once polling has started and reports back
 * after each answer it has dealt with.
 */
#include "units/frame/UnitAnswerThread.h"

#include "answer/AnswerSteps.h"
#include "answer/COMPortAnswerLink.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

UnitAnswerThread::UnitAnswerThread(Setup setup) : setup_(std::move(setup))
{
    // A link passed in stays the caller's; only one created here is owned by this object.
    if (!setup_.Link) {
        ownLink_ = std::make_unique<COMPortAnswerLink>(COMPortFunc);
        setup_.Link = ownLink_.get();
    }
}

UnitAnswerThread::~UnitAnswerThread()
{
    stopAndJoin();
}

void UnitAnswerThread::execute()
{
    EventHub& events = Hub().Events;
    if (events.wait(EventHub::PollStartedEvent, stopToken()) != EventHub::Wait::Signalled)
        return;
    AnswerPayload payload;
    while (!terminated()) {
        if (!AnswerSteps::waitForAnswer(*setup_.Link, stopToken()) || terminated())
            break;
        if (AnswerSteps::takeAnswer(*setup_.Link, setup_.Sources, payload)) {
            ++accepted_;
            decode(payload);
        }
        // Set for a refused answer too, so that a wait for this event does not hang on it.
        events.set(EventHub::AnswerProcessedEvent);
    }
}

void UnitAnswerThread::decode(const AnswerPayload& payload)
{
    UnitAnswer answer;
    if (payload.sid() == 0xC1)
        answer.Link.Connected = 1;
    else if (payload.sid() == 0x7E)
        answer.Link.TesterPresentOk = 1;
    if (setup_.Decoder)
        setup_.Decoder(payload, answer);
    // The link learns the outcome before the display work is posted.
    answer.Link.applyTo(*setup_.Link);
    if (answer.Display)
        post(std::move(answer.Display), setup_.Context);
}
