// The ABS polling thread's procedure passes: brake bleeding and vacuum filling.
#include "units/chassis/abs/ABS_Thread.h"

#include "frame/CommandWord.h"
#include "frame/FrameTexts.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsProcedureTexts.h"
#include "units/chassis/abs/AbsTexts.h"

#include <optional>

using namespace AbsProcedure;

// In order: TesterPresent between steps, the dialog's start or stop, the result of a running step.
void ABS_Thread::procedurePass(int mode)
{
    enterProcedure();
    if (commands_.RoutineActive == 0)
        request({0x3E});
    if (const std::optional<uint32_t> command = takeWord(commands_.CommandCode, {commandOf(mode)})) {
        if (actionOf(*command) == kStartAction && commands_.RoutineActive == 0)
            startStep(stepOf(*command));
        else if (actionOf(*command) == kStopAction)
            stopStep();
    }
    if (commands_.RoutineActive == 1)
        pollResult();
}

// A dialog opened since the last procedure pass begins with no circuit bled and every output released.
void ABS_Thread::enterProcedure()
{
    const uint32_t session = commands_.ProcedureSession.load();
    if (session == procedureSession_)
        return;
    procedureSession_ = session;
    commands_.BleedingStage = 0;
    if (!outputsOn_.empty())
        resetOutputs();
}

// The step counts as running from before its start goes out: a stop in the middle still stops it. Its stop
// is due to the unit from then on, as an output's release is: one the unit never took outlives the diagnosis
// and goes out at the unit's next start and at the program's end.
void ABS_Thread::startStep(const Step& step)
{
    step_ = step;
    report(Event::Started);
    commands_.RoutineActive = 1;
    clearRoutineAnswer();
    const char* name =
        step_.Mode == kBleeding ? absproceduretexts::kBleedingCaption : absproceduretexts::kFillingCaption;
    if (switchOn(startRequest(unitCode_, step_), stopRequest(unitCode_, step_), name) && refused())
        commands_.RoutineActive = 0;
}

void ABS_Thread::stopStep()
{
    if (commands_.RoutineActive == 1) {
        stopRoutine(false);
        if (terminated())
            return; // the end of the diagnosis stops it again
        commands_.RoutineActive = 0;
    }
    commands_.BleedingStage = 0;
    report(Event::Cancelled);
}

void ABS_Thread::pollResult()
{
    if (!routineRequest(resultRequest(step_.Mode), false))
        return;
    const bool answered = link().lastAnswered();
    const std::optional<uint8_t> result = resultOfStep();
    const bool refusal = commands_.RoutineRefusal != 0;
    if (step_.Mode == kFilling) {
        request({0x21, 0x04});
        // The bar moves with the unit's answers, not with polls gone unanswered.
        if (answered)
            report(Event::Progress);
    }
    if (refusal)
        stopRefusedStep();
    else if (result && endsStep(*result))
        endStep(*result);
}

// The routine ended in the unit by itself: nothing is left to stop there.
void ABS_Thread::endStep(uint8_t q)
{
    commands_.RoutineActive = 0;
    link().releases().switchedOff(link().target(), stopRequest(unitCode_, step_));
    if (step_.Mode == kBleeding && q == kDone) {
        const int stage = nextStage(commands_.BleedingStage, step_.First);
        commands_.BleedingStage = stage;
        if (stage == kCircuits)
            writeFillStatus(0x00);
        if (stage == kCircuits || step_.First == kCircuits)
            commands_.BleedingStage = 0;
    } else if (const std::optional<uint8_t> status = statusByte(step_.Mode, q)) {
        writeFillStatus(*status);
    }
    commands_.FillStatusReadPending = 1;
    report(eventOf(q));
}

// The stop and one result request. After the user's stop the result leaves only its status byte; after the
// end of the diagnosis only the two requests go out.
void ABS_Thread::stopRoutine(bool closing)
{
    sendStop(closing);
    routineRequest(resultRequest(step_.Mode), closing);
    const std::optional<uint8_t> result = resultOfStep();
    if (closing || !result)
        return;
    if (const std::optional<uint8_t> status = statusByte(step_.Mode, *result))
        writeFillStatus(*status);
}

// The stop settles the release the start left due: it is forgotten once the unit took it. One the unit did
// not hear goes out again first in each pass until it does.
void ABS_Thread::sendStop(bool closing)
{
    clearRoutineAnswer();
    std::optional<WholeWrite> afterStop;
    if (closing)
        afterStop.emplace(*this);
    switchOff(stopRequest(unitCode_, step_));
    routineStopDue_ = !link().lastAnswered();
}

bool ABS_Thread::routineRequest(const Bytes& body, bool closing)
{
    clearRoutineAnswer();
    return closing ? closingRequest(body) : request(body);
}

void ABS_Thread::clearRoutineAnswer()
{
    commands_.RoutineAnswer = 0;
    commands_.RoutineRefusal = 0;
}

// The stop went out just before with the releases due, at the end of the diagnosis or before a lost link's
// reconnection: the step is over, its result asked for once.
void ABS_Thread::cancelAfterReleases()
{
    routineRequest(resultRequest(step_.Mode), true);
    commands_.RoutineActive = 0;
    commands_.BleedingStage = 0;
    report(Event::Cancelled);
}

// The result of the routine of the running step in the answer just decoded.
std::optional<uint8_t> ABS_Thread::resultOfStep() const
{
    const int32_t answer = commands_.RoutineAnswer.load();
    if (answer == 0 || (answer >> 8) != optionOf(step_.Mode))
        return std::nullopt;
    return static_cast<uint8_t>(answer & 0xFF);
}

// A refused start or result ends the step with the unit's reason.
bool ABS_Thread::refused()
{
    const int32_t refusal = commands_.RoutineRefusal.load();
    if (refusal == 0)
        return false;
    commands_.RoutineActive = 0;
    report(Event::Refused,
           std::string(TErrorECU::NegativeResponseText(static_cast<uint8_t>(refusal & 0xFF))));
    return true;
}

// A refused result request leaves the routine perhaps running in the unit: it is stopped (also after a
// stop), then the step ends with the unit's reason.
void ABS_Thread::stopRefusedStep()
{
    const int32_t refusal = commands_.RoutineRefusal.load();
    sendStop(true);
    commands_.RoutineRefusal = refusal;
    refused();
}

void ABS_Thread::writeFillStatus(uint8_t status)
{
    countWrites();
    request({0x3B, 0xBF, status});
    if (!terminated() && !writeAcknowledged(1))
        link().postWarning(QString::fromUtf8(abstexts::kWriteFailed));
}

void ABS_Thread::report(Event what, std::string text)
{
    if (OnProcedure)
        OnProcedure({what, step_.Mode, step_.First, std::move(text)});
}

// A start the dialog asked for that has not gone out when the link is taken for lost never goes out over the
// link that comes back, also when a TesterPresent brings it back at once: it is dropped and said, and the
// dialog is told that its step was cancelled. A stop asked for stays for the step it ends.
void ABS_Thread::lossTaken()
{
    if (!commands_.dropStart())
        return;
    link().postWarning(t(frametexts::kRequestNotSent));
    report(Event::Cancelled);
}

// The unit is given up for lost, its outputs switched off and a running step's routine stopped by the frame
// while there is a chance it hears them: the step's result is asked for, and its stop goes out again once the
// session is back. The dialog is told at once that it was cancelled: it does not show it running while the
// link is away, nor end a step started after the return.
// A start or stop the dialog asked for that has not gone out yet is dropped: the step is over for the dialog
// too, and nothing starts by itself once the unit answers again.
void ABS_Thread::linkLost()
{
    lossTaken(); // a start asked for during the TesterPresent tries
    outputsOn_.clear();
    const int mode = commands_.ProcedureMode.load();
    const bool asked = mode != 0 && takeWord(commands_.CommandCode, {commandOf(mode)}).has_value();
    if (commands_.RoutineActive == 1) {
        cancelAfterReleases();
        routineStopDue_ = true; // stopped again in the restored session, once the unit is named there
        return;
    }
    if (asked)
        report(Event::Cancelled);
}

// A routine that may still run is stopped before anything else is asked of the unit, pass after pass until
// the unit hears it; never in another unit. Its stop is due as a release is: after a lost link the releases
// that follow the identification took it already (then only its result is asked for, once), or hold it back
// from a unit that is not the one it runs in (then nothing goes out).
void ABS_Thread::stopRoutineAgain()
{
    if (!routineStopDue_ || link().otherUnit())
        return;
    const Bytes stop = stopRequest(unitCode_, step_);
    if (link().releases().isDue(link().target(), stop)) {
        stopRoutine(true);
        return;
    }
    routineStopDue_ = false;
    if (!link().releases().heldForOthers(link().target(), stop))
        routineRequest(resultRequest(step_.Mode), true);
}
