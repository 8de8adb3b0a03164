/*
 * Carries out one request and its answer on the shared link object COMPortFunc. The caller first
 * puts the request into the link's body buffer with fillBody(); once() then selects the unit,
 * sends the first n bytes, waits and reports the outcome, after which fromElsewhere() can check
 * who sent the received frame. pace() stretches a polling cycle to the configured interval.
 */
#include "frame/UnitExchange.h"

#include "frame/FrameTexts.h"
#include "link/AnswerFrame.h"
#include "link/ExchangeAnswer.h"
#include "link/LinkLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"
#include "platform/WorkerThread.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

UnitExchange::UnitExchange(WorkerThread& thread, const LinkUnit& unit) : thread_(thread), unit_(unit) {}

bool UnitExchange::kLine()
{
    return COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine;
}

ExchangeResult UnitExchange::once(uint8_t target, int n, bool closing)
{
    TCOMPortFunc& link = COMPortFunc;
    // An empty token never asks for a stop, so a closing request still goes out and is waited for
    // after the thread has been told to end.
    const std::stop_token stop = closing ? std::stop_token{} : thread_.stopToken();
    if (OnRequest)
        OnRequest(target, body(n), false, thread_.stopToken());
    // A request is never sent under another unit's header: when the header cannot be moved, nothing goes out.
    if (!kLine() && link.ElmTarget != target && !link.ElmSetHeader(target, stop))
        return {};
    link.PurgePort();
    link.StartExchangeTimer();
    const auto answer = std::make_shared<ExchangeAnswer>();
    if (!link.BuildRequest(target, 0, n, answer)) {
        // A request that could not be built is recorded just like a wait that timed out.
        guardExpired_ = true;
        return {};
    }
    // UnitAnswerThread::execute() takes no answers until this event is set.
    Hub().Events.set(EventHub::PollStartedEvent);
    if (OnRequest)
        OnRequest(target, body(n), true, thread_.stopToken());
    const EventHub::Wait wait = link.WaitExchangeDone(stop);
    if (wait == EventHub::Wait::TimedOut)
        guardExpired_ = true;
    // A stop ends here as well, but without marking the guard as expired.
    if (wait != EventHub::Wait::Signalled)
        return {};
    ExchangeResult result;
    result.Exchanged = true;
    if (link.AnswerReceived != 1)
        return result;
    result.Received = true;
    result.Answered = true;
    // Read from this exchange's own answer, because the answer thread clears the link's frame when
    // it takes it.
    result.Refusal = AnswerFrame::refusal(answer->Frame.data(), static_cast<int>(answer->Frame.size()));
    link.StopExchangeTimer();
    result.TimeMs = static_cast<int64_t>(std::trunc(link.ExchangeTimeMs.load()));
    if (!unit_.ExchangeTimeOnlyWhileLogging || link.LogEnabled == 1)
        LinkLog::text(std::string(frametexts::kLogExchangeTime) + NumberText::integer(result.TimeMs) +
                      unit_.ExchangeTimeEnd);
    return result;
}

bool UnitExchange::fromElsewhere(uint8_t target) const
{
    std::lock_guard lock(Hub().RxLock);
    const TCOMPortFunc& link = COMPortFunc;
    // The count test comes before bytes 1 and 2 are read. For target 0x10, a frame with 0xF1 in
    // byte 1 and 0x12 in byte 2 gives true.
    return AnswerFrame::read(link.RxFrame.data(), link.RxCount) && link.RxCount > 2 &&
           link.RxFrame[1] == 0xF1 && link.RxFrame[2] != target;
}

void UnitExchange::restoreHeader(uint8_t target)
{
    if (!kLine() && COMPortFunc.PortOpen() && COMPortFunc.ElmTarget != target)
        COMPortFunc.ElmSetHeader(target);
}

int64_t UnitExchange::pace(int64_t cycleMs)
{
    const int interval = Live().RequestInterval;
    if (interval <= cycleMs || !(kLine() || unit_.PaceWithElm))
        return cycleMs;
    // With an interval of 200 and a cycle of 150, it sleeps 50 ms and returns 200; a cycle of 250
    // comes back unchanged.
    thread_.sleepMs(static_cast<int>(interval - cycleMs));
    return interval;
}

void UnitExchange::fillBody(std::span<const uint8_t> body)
{
    // Clears what a longer earlier request left behind; a body beyond BodySize is cut off.
    COMPortFunc.RequestBody.fill(0);
    std::copy_n(body.begin(), std::min<size_t>(body.size(), TCOMPortFunc::BodySize),
                COMPortFunc.RequestBody.begin());
}

std::span<const uint8_t> UnitExchange::body(int n)
{
    // A view of the shared buffer, not a copy: the next fillBody() changes what it shows.
    return {COMPortFunc.RequestBody.data(), static_cast<size_t>(std::clamp(n, 0, TCOMPortFunc::BodySize))};
}
