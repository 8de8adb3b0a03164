/*
 * Tries the wake-up low times one after another on a thread of its own and stops at the first one
 * the unit answers positively. execute() opens the port and calls tryLowTime() for each value,
 * which sends through exchange() and reads the answer from the shared COMPortFunc under
 * Hub().RxLock. The link stays owned for the whole run, and progress goes out through the optional
 * callbacks of the view.
 */
#include "link/InitParam_Thread.h"

#include "link/KwpService.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/ScanPort.h"
#include "link/SearchTexts.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"

#include <mutex>

namespace {

constexpr int FirstLowMs = 15;
constexpr int LastLowMs = 35;
constexpr int OpenPauseMs = 50;

} // namespace

InitParam_Thread::InitParam_Thread(SearchView view, LinkOwner owner)
    : view_(std::move(view)), owner_(std::move(owner))
{
}

InitParam_Thread::~InitParam_Thread()
{
    // Joins while view_ and owner_ still exist, since execute() uses both.
    stopAndJoin();
}

void InitParam_Thread::execute()
{
    TCOMPortFunc& link = COMPortFunc;
    Tuned = false;
    link.InitTuningRunning = 1;
    const bool opened = openPort();
    if (opened) {
        link.SessionActive = 0;
        post(view_.TuningStarted);
        link.WakeupOffsetMs = 0;
        for (int t = FirstLowMs; t <= LastLowMs && !terminated(); ++t) {
            if (!tryLowTime(t))
                break;
            post(view_.TuningProgress);
        }
    }
    link.ClosePort();
    post(view_.TuningFinished);
    // Without a port the search has said what it found.
    if (opened && !Tuned && view_.Report)
        view_.Report(
            {std::string(SearchTexts::kTuningCaption), std::string(SearchTexts::kTuningFailed), true},
            stopToken());
    // Given back only after the port is closed, so the next owner does not share it with this run.
    owner_.release();
    link.InitTuningRunning = 0;
}

bool InitParam_Thread::openPort()
{
    TCOMPortFunc& link = COMPortFunc;
    if (Live().KLinePortIndex == 0)
        return ScanPort::runAndWait(SearchMode::Tuning, view_, stopToken());
    link.OpenPort();
    sleepMs(OpenPauseMs);
    return link.PortOpen();
}

// False when the loop is over: the unit answered, the adapter gave no echo, or the link is gone.
bool InitParam_Thread::tryLowTime(int t)
{
    TCOMPortFunc& link = COMPortFunc;
    if (!exchange(KwpService::StartCommunication, t) || link.EchoOk == 0)
        return false;
    bool positive = false;
    {
        // The lock covers only the look at the frame, not the waits below. More than 3 bytes must
        // be there before index 3 is read: in 83 F1 10 C1 the service byte C1 (81 + 40) follows
        // the three header bytes.
        std::lock_guard lock(Hub().RxLock);
        positive = link.AnswerReceived == 1 && link.RxCount > 3 &&
                   link.RxFrame[3] == KwpService::PositiveStartAnswer;
    }
    if (positive) {
        Tuned = true;
        // Posted before the wait below, so the value found is kept even if that wait ends early. t
        // is captured by value because the step may run after this call has returned.
        if (view_.SetTiniL)
            post([set = view_.SetTiniL, t] { set(t); });
    }
    if (link.EndSetupExchange(stopToken()) != EventHub::Wait::Signalled)
        return false;
    if (!positive)
        return true;
    // Ends the session that the positive answer opened. The loop is over whether or not this
    // succeeds.
    if (exchange(KwpService::StopCommunication, t))
        link.EndSetupExchange(stopToken());
    return false;
}

bool InitParam_Thread::exchange(uint8_t service, int lowMs)
{
    TCOMPortFunc& link = COMPortFunc;
    link.RequestBody.fill(0);
    link.RequestBody[0] = service;
    link.PurgePort();
    return link.BuildRequest(kEngineAddress, lowMs, 1) &&
           link.WaitAnswer(EventHub::AnswerReadyEvent, stopToken()) == EventHub::Wait::Signalled;
}

void InitParam_Thread::post(const std::function<void()>& step) const
{
    // A callback the view leaves empty is skipped.
    if (step)
        WorkerThread::post(step, view_.context);
}
