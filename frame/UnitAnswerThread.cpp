/*
 * Takes a unit's answers off the link and decodes them on a worker thread, while other threads may
 * wait for the decoding or collect identity bytes. Each pass of execute() takes a frame, runs
 * decode() on it and signals the exchange, before or after the decoding depending on the mode.
 * passLock_ guards the pass flag that waitDecoded() watches, and identityLock_ guards the
 * collected bytes.
 */
#include "frame/UnitAnswerThread.h"

#include "answer/AnswerSteps.h"
#include "answer/COMPortAnswerLink.h"
#include "answer/EngineAnswerFrame.h"
#include "frame/UnitFrameTexts.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

UnitAnswerThread::UnitAnswerThread(Setup setup)
    : setup_(std::move(setup)), hold_(setup_.Decoder.Names, setup_.Context, setup_.OnTold)
{
    if (!setup_.Link) {
        ownLink_ = std::make_unique<COMPortAnswerLink>(COMPortFunc);
        setup_.Link = ownLink_.get();
    }
}

UnitAnswerThread::~UnitAnswerThread()
{
    // The thread uses this object's members, so it must have ended before they are destroyed.
    stopAndJoin();
}

void UnitAnswerThread::execute()
{
    EventHub& events = Hub().Events;
    if (events.wait(EventHub::PollStartedEvent, stopToken()) != EventHub::Wait::Signalled)
        return;
    const AnswerHandOver::OnDuty duty(Hub().HandOver, Hub().RxLock);
    AnswerPayload payload;
    while (!terminated()) {
        const AnswerSteps::Woken woken = AnswerSteps::waitForAnswer(*setup_.Link, stopToken());
        if (woken == AnswerSteps::Woken::Stopped || terminated())
            break;
        // Set before the frame is taken: otherwise waitDecoded() could find the frame gone and no
        // pass running, and return before the answer was decoded.
        setInPass(true);
        // The mode is read once per pass, so a change during decoding cannot make the event be set
        // twice or not at all.
        const bool taken = AnswerSteps::takeAnswer(*setup_.Link, setup_.Sources, payload, woken);
        // One by one, the exchange waits for the decoding itself (waitDecoded): the event says only that the
        // frame has been taken.
        const bool oneByOne = Hub().SyncDecoding.load() == 1;
        if (oneByOne)
            events.set(EventHub::AnswerProcessedEvent);
        if (taken) {
            ++accepted_;
            decode(payload);
        }
        setInPass(false);
        if (!oneByOne)
            events.set(EventHub::AnswerProcessedEvent);
    }
}

void UnitAnswerThread::decode(const AnswerPayload& payload)
{
    UnitAnswer answer;
    // Set before the decoder runs, so that the decoder can replace these defaults.
    if (payload.sid() == 0xC1)
        answer.Link.Connected = 1;
    else if (payload.sid() == 0x7E)
        answer.Link.TesterPresentOk = 1;
    addToIdentity(payload);
    if (setup_.Decoder.Decode)
        setup_.Decoder.Decode(payload, answer);
    answer.Link.applyTo(*setup_.Link);
    if (answer.Incomplete)
        Hub().LogFile.writeLine(unitframetexts::kLogIncompleteAnswer);
    // The naming comes before show(), so the hold knows which unit answered when it receives this
    // answer's display step.
    if (answer.OtherUnit)
        name(std::move(*answer.OtherUnit));
    if (answer.Display)
        hold_.show(std::move(answer.Display));
}

void UnitAnswerThread::name(std::string otherUnit)
{
    if (hold_.named(!otherUnit.empty()) && setup_.OnOtherUnit)
        post(setup_.OnOtherUnit, setup_.Context);
    // Called directly on the answer thread for each naming, an empty one included, whereas
    // OnOtherUnit is posted to the window's context.
    if (setup_.OnNaming)
        setup_.OnNaming(std::move(otherUnit));
}

void UnitAnswerThread::collectIdentity()
{
    std::lock_guard guard(identityLock_);
    // Starts from an empty string, dropping anything collected before and not yet taken.
    identity_.emplace();
}

std::string UnitAnswerThread::takeIdentity()
{
    std::lock_guard guard(identityLock_);
    std::string identity = identity_.value_or(std::string());
    identity_.reset();
    return identity;
}

// A refusal, the wake-up's answer and TesterPresent's tell nothing of which unit answered.
void UnitAnswerThread::addToIdentity(const AnswerPayload& payload)
{
    if (payload.sid() == 0x7F || payload.sid() == 0xC1 || payload.sid() == 0x7E)
        return;
    std::lock_guard guard(identityLock_);
    if (identity_)
        identity_->append(payload.bytes().begin(), payload.bytes().end());
}

void UnitAnswerThread::setInPass(bool inPass)
{
    {
        // Changing the flag under the lock keeps a waiter from missing the change between its test
        // and its sleep.
        std::lock_guard<std::mutex> guard(passLock_);
        inPass_ = inPass;
    }
    if (!inPass)
        passEnded_.notify_all();
}

bool UnitAnswerThread::answerWaiting() const
{
    // waitDecoded() calls this with passLock_ held, so the order is passLock_, then RxLock; taking
    // them the other way round could deadlock.
    std::lock_guard<std::mutex> guard(Hub().RxLock);
    AnswerPayload unused;
    return EngineAnswerFrame::take(setup_.Link->rxFrame(), setup_.Link->rxCount(), unused, setup_.Sources) !=
           EngineAnswerFrame::Take::NotForUs;
}

// An answer stored while the thread waits for it is taken by the thread itself, which then ends its pass:
// each change of the condition is notified.
bool UnitAnswerThread::waitDecoded(std::stop_token stop, int timeoutMs)
{
    const auto decoded = [this] { return !inPass_ && !answerWaiting(); };
    std::unique_lock<std::mutex> lock(passLock_);
    if (decoded())
        return true;
    if (setup_.OnDecodeAwaited) {
        // The callback runs unlocked so that the answer thread can end its pass meanwhile;
        // wait_for tests the condition again before it sleeps.
        lock.unlock();
        setup_.OnDecodeAwaited();
        lock.lock();
    }
    return passEnded_.wait_for(lock, stop, std::chrono::milliseconds(timeoutMs), decoded);
}
