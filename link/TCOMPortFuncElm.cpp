// TCOMPortFunc: setting up an ELM327 and addressing units through it.
#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

// One AT command of a set-up sequence.
struct ElmStep
{
    // Names the text elmRunSteps appends to the command: BaudCode comes from elmBaudCode(), Header
    // and Filter from the caller. "SH" with header 7E0 goes out as "ATSH7E0".
    enum Argument { None, BaudCode, Header, Filter };
    std::string_view command; // after "AT"
    Argument argument;
    // Never empty: elmCommand takes its first character as the place in the reply where the
    // comparison starts.
    std::string_view expected;
    std::string_view errorText;
    // Decided by ElmFullVersion, which the reset step sets, so a step with this flag has to stand
    // after "Z" in its table.
    bool fullVersionOnly;
};

namespace {

using namespace LinkTexts;

constexpr std::string_view Ok = "OK";
// Also the mark by which elmRunSteps recognises the reset step, whose reply carries the adapter's
// version.
constexpr std::string_view Reset = "ELM327";

// The order matters: "Z" puts the adapter back to its defaults, so echo, format, protocol and
// timeout settings made before it would be lost.
constexpr std::array<ElmStep, 7> kLineSteps{{
    {"PP0CSV", ElmStep::BaudCode, Ok, kLogBaudCommandFailed, false},
    {"Z", ElmStep::None, Reset, kLogElmSilent, false},
    {"E0", ElmStep::None, Ok, kLogEchoOffFailed, false},
    {"AL", ElmStep::None, Ok, kLogLongFailed, false},
    {"S1", ElmStep::None, Ok, kLogSpacesFailed, true},
    {"SP5", ElmStep::None, Ok, kLogProtocolFailed, false},
    {"ST20", ElmStep::None, Ok, kLogTimeoutFailed, false},
}};

constexpr std::array<ElmStep, 11> canSteps{{
    {"PP0CSV", ElmStep::BaudCode, Ok, kLogBaudCommandFailed, false},
    {"Z", ElmStep::None, Reset, kLogElmSilent, false},
    {"E0", ElmStep::None, Ok, kLogEchoOffFailed, false},
    {"SP6", ElmStep::None, Ok, kLogProtocolFailed, false},
    {"AL", ElmStep::None, Ok, kLogLongFailed, false},
    {"D0", ElmStep::None, Ok, kLogDslFailed, true},
    {"ST10", ElmStep::None, Ok, kLogTimeoutFailed, false},
    {"SH", ElmStep::Header, Ok, kLogHeaderFailed, false},
    {"CRA", ElmStep::Filter, Ok, kLogFilterFailed, false},
    {"SW00", ElmStep::None, Ok, kLogWakeMsgFailed, false},
    {"CAF1", ElmStep::None, Ok, kLogAutoFormatFailed, false},
}};

struct BaudCode
{
    int baud;
    std::string_view code;
};
constexpr std::array<BaudCode, 4> baudCodes{{{19200, "D0"}, {38400, "68"}, {57600, "45"}, {115200, "23"}}};

// ElmFastInit compares from the first 'C' or 'B' of the reply, so an entry beginning with another
// letter could not match.
constexpr std::array<std::string_view, 3> fastInitAnswers{"C1", "BUS INIT: OK", "BUS INIT: ...OK"};

// An 11-bit CAN identifier as three hex digits: "7E0" passes, "7E" and "7G0" do not.
bool isCanIdentifier(std::string_view id)
{
    return id.size() == 3 &&
           std::all_of(id.begin(), id.end(), [](char c) { return TCOMPortFunc::HexDigitValue(c) >= 0; });
}

std::string headerCommand(uint8_t target)
{
    // Target 0x11 gives "ATSH8111F1"; only the middle byte changes from unit to unit.
    return "ATSH81" + NumberText::hex(target, 2) + "F1";
}

bool signalled(EventHub::Wait w)
{
    return w == EventHub::Wait::Signalled;
}

} // namespace

std::string TCOMPortFunc::elmBaudCode() const
{
    const int baud = Live().elmBaud();
    for (const BaudCode& b : baudCodes)
        if (b.baud == baud)
            return std::string(b.code);
    // A rate that is not in the table, such as 9600, gets the code for 38400.
    return std::string(baudCodes[1].code);
}

std::string TCOMPortFunc::lastReply() const
{
    // The exchange thread writes RxFrame and RxCount under this lock, so the text is copied out
    // while it is held.
    std::lock_guard lock(Hub().RxLock);
    const auto* text = reinterpret_cast<const char*>(RxFrame.data());
    // The text ends at the first zero byte or at RxCount, whichever comes first, so bytes beyond
    // the received ones are not read.
    return std::string(text, strnlen(text, static_cast<size_t>(std::clamp(RxCount, 0, FrameSize))));
}

// The reply holds `letter`, and from its first occurrence on begins with `expected`.
bool TCOMPortFunc::replyBeginsAt(char letter, std::string_view expected) const
{
    // Starting at a letter skips an echoed command or line ends: in "ATE0\r\rOK" the first 'O'
    // begins "OK". Only the first occurrence counts; a later match is not looked for.
    const std::string reply = lastReply();
    const size_t at = reply.find(letter);
    return at != std::string::npos && std::string_view(reply).substr(at).starts_with(expected);
}

// The AT command step: the command goes out as a line, the reply comes back as text in RxFrame.
TCOMPortFunc::StepResult TCOMPortFunc::elmCommand(std::string_view command, std::string_view expected,
                                                  std::stop_token stop)
{
    if (!waitLinkIdle())
        return StepResult::Lost;
    PortHandle.purge();
    // Lost means the adapter's state is unknown: nothing was sent, or a stop or the guard ended
    // the wait. A reply event with no answer or the wrong text is Refused.
    if (!SubmitFrame(std::string(command) + '\r') || !signalled(WaitAnswer(EventHub::ElmReplyEvent, stop)))
        return StepResult::Lost;
    return AnswerReceived == 1 && replyBeginsAt(expected.front(), expected) ? StepResult::Ok
                                                                            : StepResult::Refused;
}

bool TCOMPortFunc::elmFailedStep(std::string_view errorText, std::stop_token stop)
{
    Connected = 0;
    // The exchange of the failed step is closed before SessionActive goes back to 1, so the next
    // request does not meet it still open.
    EndSetupExchange(stop);
    connectOutcome(errorText, false);
    SessionActive = 1;
    return false;
}

bool TCOMPortFunc::elmRunSteps(const ElmStep* steps, int count, std::string_view header,
                               std::string_view filter, std::stop_token stop)
{
    // Comes before the flags change, so that an exchange still running ends under the old session
    // state.
    PurgePort();
    Connected = 0;
    SessionActive = 0;
    for (const ElmStep* step = steps; step != steps + count; ++step) {
        if (step->fullVersionOnly && ElmFullVersion != 1)
            continue;
        std::string command = "AT" + std::string(step->command);
        if (step->argument == ElmStep::BaudCode)
            command += elmBaudCode();
        else if (step->argument == ElmStep::Header)
            command += header;
        else if (step->argument == ElmStep::Filter)
            command += filter;
        const StepResult result = elmCommand(command, step->expected, stop);
        const std::string reply = lastReply();
        // The one refusal that does not end the set-up: a '?' without "OK" to the baud command. It
        // is logged and the sequence goes on to the reset; an empty or lost reply still fails.
        if (result == StepResult::Refused && step->argument == ElmStep::BaudCode &&
            reply.find('?') != std::string::npos && reply.find("OK") == std::string::npos) {
            // Adapters without programmable parameters refuse this command; it changes nothing here.
            LinkLog::text(step->errorText);
        } else if (result != StepResult::Ok) {
            return elmFailedStep(step->errorText, stop);
        }
        // "ELM327 v1.5" gives 1, "ELM327 v2.1" gives 0. The reply must be judged here, before the
        // next command overwrites RxFrame.
        if (step->expected == Reset)
            ElmFullVersion = replyBeginsAt('E', "ELM327 v1.4") || replyBeginsAt('E', "ELM327 v1.5") ? 1 : 0;
        // Each exchange has to be over before the next command goes out, even after a good reply.
        if (!signalled(EndSetupExchange(stop)))
            return elmFailedStep(step->errorText, stop);
    }
    Connected = 1;
    connectOutcome(kLogElmFound, true);
    SessionActive = 1;
    return true;
}

bool TCOMPortFunc::ElmInitKLine(std::stop_token stop)
{
    // A K-Line set-up after a CAN probe must not drop the first answer byte.
    ElmCanMode = 0;
    return elmRunSteps(kLineSteps.data(), static_cast<int>(kLineSteps.size()), {}, {}, stop);
}

bool TCOMPortFunc::ElmInitCan(std::string_view header, std::string_view filter, std::stop_token stop)
{
    // Checked before anything is sent, because both texts go unchanged into the SH and CRA
    // commands.
    if (!isCanIdentifier(header) || !isCanIdentifier(filter)) {
        Connected = 0;
        return false;
    }
    if (!elmRunSteps(canSteps.data(), static_cast<int>(canSteps.size()), header, filter, stop))
        return false;
    // Set only once every step has succeeded; a failed set-up leaves the mode as it was.
    ElmCanMode = 1;
    return true;
}

bool TCOMPortFunc::ElmFastInit(uint8_t target, std::stop_token stop, bool awaitAnswer)
{
    SessionActive = 0;
    Connected = 0;
    if (!elmHeader(target, stop))
        return elmFailedStep(kLogHeaderFailed, stop);
    // elmHeader leaves its exchange open, so it is closed here before the init request is built.
    if (!signalled(EndSetupExchange(stop)))
        return elmFailedStep(kLogFastInitFailed, stop);
    PurgePort();
    RequestBody.fill(0);
    bool sent = false;
    // A full version runs the fast init on its own command, for the unit the header now addresses.
    // Others get a StartCommunication request, which makes the adapter initialise the bus itself.
    if (ElmFullVersion == 1) {
        sent = SubmitFrame("ATFI\r");
    } else {
        RequestBody[0] = KwpService::StartCommunication;
        sent = BuildRequest(target, 0, 1);
    }
    // An empty token never reports a stop, so with awaitAnswer only the reply or the guard ends
    // this wait.
    const std::stop_token answerStop = awaitAnswer ? std::stop_token{} : stop;
    bool connected =
        sent && signalled(WaitAnswer(EventHub::ElmReplyEvent, answerStop)) && AnswerReceived == 1;
    if (connected) {
        // 'C' goes first because an answer can follow the bus text: in "BUS INIT: OK\r83 F1 11 C1
        // EF" the comparison starts at "C1 EF" and matches "C1". Without a 'C', "BUS INIT: ...OK"
        // is compared from its 'B'.
        const char letter = lastReply().find('C') != std::string::npos ? 'C' : 'B';
        connected = std::any_of(fastInitAnswers.begin(), fastInitAnswers.end(),
                                [&](std::string_view answer) { return replyBeginsAt(letter, answer); });
    }
    // Run whatever the outcome, so that a failed init leaves no exchange open either; the result
    // rests on the reply alone.
    EndSetupExchange(stop);
    Connected = connected ? 1 : 0;
    connectOutcome(connected ? kLogInitOk : kLogFastInitFailed, connected);
    SessionActive = 1;
    return connected;
}

// Taken, the adapter addresses target; refused, it still addresses the unit before. With no reply (a stop,
// the guard, a vanished adapter) it may have taken the header or not: the header is unknown, and the next
// request moves it first rather than go out to whichever unit the adapter addresses now.
bool TCOMPortFunc::elmHeader(uint8_t target, std::stop_token stop)
{
    const StepResult result = elmCommand(headerCommand(target), Ok, stop);
    // Refused also covers an event that came without an answer, so AnswerReceived separates a real
    // refusal, which keeps the old target, from silence.
    if (result == StepResult::Ok)
        ElmTarget = target;
    else if (result == StepResult::Lost || AnswerReceived != 1)
        ElmTarget = UnknownHeader;
    return result == StepResult::Ok;
}

bool TCOMPortFunc::ElmSetHeader(uint8_t target, std::stop_token stop)
{
    SessionActive = 0;
    const bool ok = elmHeader(target, stop);
    // Closes the exchange after a refusal too. Connected is left alone: a header that was not
    // taken does not end the connection.
    EndSetupExchange(stop);
    if (!ok)
        LinkLog::text(kLogHeaderFailed);
    SessionActive = 1;
    return ok;
}

bool TCOMPortFunc::ElmEndSession()
{
    // An exchange still on the line ends first, as part of the session: its answer is kept.
    PurgePort();
    SessionActive = 0;
    // The empty token lets the reset go out even when the caller has been stopped. It clears the
    // adapter's settings, so the adapter needs a new set-up before further use.
    const bool ok = elmCommand("ATZ", Reset, {}) == StepResult::Ok;
    EndSetupExchange();
    if (!ok) {
        LinkLog::text(kLogEndSessionFailed);
        return false;
    }
    SessionActive = 1;
    return true;
}
