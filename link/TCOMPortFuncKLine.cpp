// TCOMPortFunc: connecting to a unit through a plain K-Line adapter.
#include "link/AnswerFrame.h"
#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int RequestPauseMs = 100;
constexpr int MaxSweep = 10;
constexpr int WakeByteDelayMs = 50;

} // namespace

void TCOMPortFunc::writeWakeUpLine()
{
    const int interval = Live().InitMethod1 ? WakeupOffsetMs + WakeByteDelayMs : WakeupLowMs + WakeupOffsetMs;
    Hub().LogFile.writeLine(LinkLog::wakeUpLine(WakeupTimeMs, WakeupElapsedMs, interval) + "\n");
}

// Ends any old session (but before a single wake-up), then sends KwpService::StartCommunication with the
// wake-up until the unit answers: per attempt offset 0, then the offsets +c down to -c.
bool TCOMPortFunc::KLineFastInit(uint8_t target, std::stop_token stop, WakeUps wakeUps, bool awaitAnswer)
{
    SessionActive = 0;
    const bool once = wakeUps == WakeUps::Once;
    const int cycle = once ? 0 : std::clamp(Live().InitCycle.load(), 0, MaxSweep);
    const int tiniL = Live().TiniL;
    const int attempts = once ? 1 : std::max(Live().ConnectAttempts.load(), 1);
    const auto done = [this](std::string_view logText, bool connected = false) {
        Connected = connected ? 1 : 0;
        connectOutcome(logText, connected);
        SessionActive = 1;
        return connected;
    };
    const auto signalled = [](EventHub::Wait w) { return w == EventHub::Wait::Signalled; };

    // A connection first ends any session the unit may have kept. The single wake-up at the program's end
    // does not: every diagnosis has closed its own session by then, and the unit behind the adapter is not
    // known yet, so it gets nothing but the wake-up before it is read.
    if (!once) {
        RequestBody.fill(0);
        RequestBody[0] = KwpService::StopCommunication;
        PurgePort();
        if (!BuildRequest(target, 0, 1) || !signalled(WaitAnswer(EventHub::AnswerReadyEvent, stop)) ||
            !signalled(EndSetupExchange(stop)) || !sleepFor(RequestPauseMs, stop))
            return done(stop.stop_requested() ? "" : LinkTexts::kLogConnectFailed);
    }

    RequestBody.fill(0);
    RequestBody[0] = KwpService::StartCommunication;
    Connected = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (int step = 0; step < (once ? 1 : 2 * cycle + 2); ++step) {
            const int offset = step == 0 ? 0 : cycle - (step - 1);
            if (!sleepFor(RequestPauseMs, stop))
                return done("");
            WakeupOffsetMs = offset;
            PurgePort();
            const std::stop_token answerStop = awaitAnswer ? std::stop_token{} : stop;
            if (!BuildRequest(target, tiniL, 1) ||
                !signalled(WaitAnswer(EventHub::AnswerReadyEvent, answerStop)))
                return done(stop.stop_requested() ? "" : LinkTexts::kLogConnectFailed);
            writeWakeUpLine();
            const bool echoed = EchoOk == 1;
            bool positive = false;
            {
                std::lock_guard lock(Hub().RxLock);
                const auto frame = AnswerFrame::read(RxFrame.data(), RxCount);
                positive =
                    AnswerReceived == 1 && frame && frame->Length > 0 &&
                    RxFrame[static_cast<size_t>(frame->PayloadStart)] == KwpService::PositiveStartAnswer;
            }
            if (positive)
                Connected = 1;
            // Each exchange is over before the next request is built.
            const bool ended = signalled(EndSetupExchange(stop));
            if (positive)
                return done(LinkTexts::kLogInitOk, true);
            if (step == 0 && !echoed)
                return done("");
            if (!ended)
                return done(stop.stop_requested() ? "" : LinkTexts::kLogConnectFailed);
        }
    }
    return done(LinkTexts::kLogConnectFailed);
}
