/*
 * Runs the loop that turns incoming engine answers into model data and window updates. After
 * polling has started, execute repeats the same pass: wait for an answer, take it from the link,
 * decode it under the model lock, apply the effects and raise AnswerProcessedEvent. decode only
 * gathers effects; applyEffects carries them out once the lock is released, first on the link and
 * then on the window. Window calls go through post or synchronize unless Display.Direct is set,
 * when they run on the answer thread itself.
 */
#include "decode/ECUAnswerCheck.h"

#include "answer/AnswerSteps.h"
#include "answer/COMPortAnswerLink.h"
#include "answer/EngineAnswerFrame.h"
#include "decode/EngineConditions.h"
#include "decode/EngineDispatch.h"
#include "link/KwpService.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"

#include <chrono>
#include <string>

ECUAnswerCheck::ECUAnswerCheck(Setup setup) : setup_(std::move(setup))
{
    if (!setup_.Dispatch)
        setup_.Dispatch = &engineDispatch();
    if (!setup_.Link) {
        ownLink_ = std::make_unique<COMPortAnswerLink>(COMPortFunc);
        setup_.Link = ownLink_.get();
    }
}

ECUAnswerCheck::~ECUAnswerCheck()
{
    // Joined here because execute uses setup_ and ownLink_, which are already destroyed when the
    // base destructor runs.
    stopAndJoin();
}

void ECUAnswerCheck::CheckParameterLimits(EngineData& data, int ignition, int idle, int rpm3000)
{
    checkParameterLimits(data, {ignition, idle, rpm3000});
}

void ECUAnswerCheck::execute()
{
    if (!setup_.Model || !setup_.Link)
        return;
    // Read once, before the wait, so the unit code stays the same for the whole run even if
    // DiagnosisUnit changes.
    const int unitCode = setup_.Model->DiagnosisUnit.load();
    EventHub& events = Hub().Events;
    if (events.wait(EventHub::PollStartedEvent, stopToken()) != EventHub::Wait::Signalled)
        return;

    const AnswerHandOver::OnDuty duty(Hub().HandOver, Hub().RxLock);
    AnswerPayload payload;
    while (!terminated()) {
        const AnswerSteps::Woken woken = AnswerSteps::waitForAnswer(*setup_.Link, stopToken());
        if (woken == AnswerSteps::Woken::Stopped || terminated())
            break;
        // Started after the wait, so the logged time covers taking, decoding and showing,
        // including any wait for the window.
        const auto start = std::chrono::steady_clock::now();
        const bool accepted =
            AnswerSteps::takeAnswer(*setup_.Link, EngineAnswerFrame::EngineSources, payload, woken);
        if (accepted) {
            tellIdentification(payload);
            applyEffects(decode(payload, unitCode));
        }
        if (Live().LogTiming.load())
            writeTimingLine(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
        // Rejected answers count and raise the event too, so whoever waits for it isn't held up by
        // a bad frame. The count goes first, so a woken waiter already sees this pass in it.
        ++passes_;
        events.set(EventHub::AnswerProcessedEvent);
    }
}

void ECUAnswerCheck::tellIdentification(const AnswerPayload& payload) const
{
    // KWP2000 adds 0x40 to the service identifier in a positive reply, so 0x1A is answered by
    // 0x5A.
    if (setup_.OnIdentification &&
        payload.sid() == KwpService::ReadEcuIdentification + KwpService::PositiveOffset)
        setup_.OnIdentification(payload.bytes());
}

DecodeEffects ECUAnswerCheck::decode(const AnswerPayload& payload, int unitCode)
{
    EngineModel& model = *setup_.Model;
    DecodeContext ctx;
    ctx.UnitCode = unitCode;
    ctx.LivePage = &model.ActivePage;
    ctx.MemoryBlock = model.MemoryBlock.load();
    ctx.SelectedActuator = model.SelectedActuator.load();
    ctx.SelectedActuatorG = model.SelectedActuatorG.load();
    ctx.SecurityKey = setup_.SecurityKey;
    DecodeEffects effects;
    {
        // The inner block ends the lock before the effects are applied: applyEffects may wait for
        // the window's thread, and if that thread wanted the model meanwhile, both would hang.
        auto lock = model.lock();
        setup_.Dispatch->dispatch(payload, ctx, model.data(), effects);
    }
    return effects;
}

void ECUAnswerCheck::applyEffects(const DecodeEffects& effects)
{
    effects.Link.applyTo(*setup_.Link);

    const EngineDisplay& display = setup_.Display;
    for (const std::string& text : effects.Messages) {
        if (!display.ShowWarning)
            continue;
        // The posted call holds copies of the callback and the text, since it may run after
        // effects is gone.
        if (display.Direct)
            display.ShowWarning(text);
        else
            post([show = display.ShowWarning, text] { show(text); }, display.Context);
    }
    // The value-page bit is taken out because ShowParameters handles it; without a Refresh
    // callback the other steps are dropped.
    const unsigned others = display.Refresh ? effects.Steps & ~unsigned{StepShowParameters} : 0u;
    // The other grids go with the live values in one call to the window when both come: one wake-up of
    // the window's thread per record instead of two. Should the call not run (a stop), they go on their own.
    if (others && effects.has(StepShowParameters) && display.ShowParameters && !display.Direct) {
        if (!synchronize([&display, others] {
                display.Refresh(others);
                display.ShowParameters();
            }))
            post([refresh = display.Refresh, others] { refresh(others); }, display.Context);
        // Going on would refresh the value pages a second time, or try to wait for the window
        // again after a stop.
        return;
    }
    if (others) {
        if (display.Direct)
            display.Refresh(others);
        else
            post([refresh = display.Refresh, others] { refresh(others); }, display.Context);
    }
    if (effects.has(StepShowParameters))
        SyncShowParameters();
}

// Runs the window's refresh of the value pages and waits for it, so the next record is decoded only
// after the window has shown this one. Returns early on stop.
void ECUAnswerCheck::SyncShowParameters()
{
    const EngineDisplay& display = setup_.Display;
    if (!display.ShowParameters)
        return;
    if (display.Direct)
        display.ShowParameters();
    else
        synchronize(display.ShowParameters);
}

void ECUAnswerCheck::writeTimingLine(int64_t elapsedMs)
{
    // The log object adds the second line feed.
    Hub().LogFile.writeLine("Time: " + NumberText::integer(elapsedMs) + "\n");
}
