/*
 * Runs the research window's work on a thread that owns the link for the whole run. execute()
 * opens the port, calls the derived run(), then closes the port, gives up the link and reports the
 * end. Research repeats or varies one request, while ScanAddr wakes one address after another.
 * Both work through the shared COMPortFunc, where an exchange goes from RequestBody through
 * BuildRequest() and WaitAnswer() to EndSetupExchange(). Output is posted to the GUI thread and
 * never touches the window directly.
 */
#include "link/ResearchThread.h"

#include "link/KwpService.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/ResearchTexts.h"
#include "link/TCOMPortFunc.h"

#include <mutex>

namespace {

constexpr int OpenPauseMs = 200;
constexpr uint8_t Tester = 0xF1;
constexpr int ScanLine = 3;
// The title, the note and the address line (indexes 0, 1 and 3) are rewritten within these five
// lines; units found are appended below them.
constexpr int ScanTitleLines = 5;

bool signalled(EventHub::Wait wait)
{
    return wait == EventHub::Wait::Signalled;
}

} // namespace

ResearchThread::ResearchThread(ResearchJob job, ResearchPane pane, LinkOwner owner)
    : job_(job), pane_(std::move(pane)), owner_(std::move(owner))
{
}

void ResearchThread::execute()
{
    TCOMPortFunc& link = COMPortFunc;
    link.RequestBody.fill(0);
    link.OpenPort();
    if (link.PortOpen()) {
        // A stop during the pause skips run(), but the port is still closed below.
        if (sleepMs(OpenPauseMs))
            run();
        link.ClosePort();
    }
    // Released before Finished is posted, so a handler that starts another run does not find the
    // link held by this one.
    owner_.release();
    if (pane_.Finished)
        post(pane_.Finished);
}

void ResearchThread::post(std::function<void()> fn) const
{
    WorkerThread::post(std::move(fn), pane_.context);
}

void ResearchThread::append(const std::string& line) const
{
    // The lambda owns copies of the function and the line, so the posted call does not depend on
    // this thread object still existing.
    if (pane_.Append)
        post([f = pane_.Append, line] { f(line); });
}

void ResearchThread::setLine(int index, const std::string& line) const
{
    if (pane_.SetLine)
        post([f = pane_.SetLine, index, line] { f(index, line); });
}

void ResearchThread::clear() const
{
    if (pane_.Clear)
        post(pane_.Clear);
}

void ResearchThread::stopCommunication(uint8_t address) const
{
    TCOMPortFunc& link = COMPortFunc;
    link.SessionActive = 0; // the answer, or its absence, comes as AnswerReadyEvent
    link.RequestBody.fill(0);
    link.RequestBody[0] = KwpService::StopCommunication;
    link.PurgePort();
    if (link.BuildRequest(address, 0, 1) && signalled(link.WaitAnswer(EventHub::AnswerReadyEvent)))
        link.EndSetupExchange();
}

// --- Research ------------------------------------------------------------------------------------------

Research::~Research()
{
    // Joined here and not left to the base class: the thread calls the virtual run(), which needs
    // the derived object intact.
    stopAndJoin();
}

void Research::run()
{
    TCOMPortFunc& link = COMPortFunc;
    if (job_.wake) {
        link.KLineFastInit(job_.address, stopToken());
        // A stopped run goes on past this test, so that a unit already woken still gets its
        // StopCommunication below.
        if (link.EchoOk == 0 && !terminated())
            return; // no adapter: nothing to say
    }
    link.SessionActive = 0; // every exchange ends with AnswerReadyEvent, answered or not
    std::copy(job_.body.begin(), job_.body.end(), link.RequestBody.begin());
    if (job_.stepPosition > 0) {
        // A reference into the request itself, so each increment changes the next frame sent. The
        // position counts from 1: position 3 is index 2.
        uint8_t& stepped = link.RequestBody[static_cast<size_t>(job_.stepPosition - 1)];
        // The typed value is sent first, and the test against 0xFF keeps the byte from wrapping to
        // 0. Passing false leaves unanswered values out of the pane.
        while (stepped != 0xFF && !terminated() && exchange(false))
            ++stepped;
    } else if (job_.loop) {
        while (!terminated() && exchange(true)) {
        }
    } else if (!terminated()) {
        exchange(true);
    }
    // Closes only a session this run opened itself; without the wake-up the unit's state is left
    // alone.
    if (link.Connected == 1 && job_.wake)
        stopCommunication(job_.address);
    append(std::string(ResearchTexts::kProcessDone));
}

// Sends the current RequestBody, logs the result and keeps the pace between requests. A silent
// unit is no failure: the result is false only when the request could not be built, a wait did not
// end with its event, or the device is gone, and that ends the caller's loop.
bool Research::exchange(bool reportSilence)
{
    TCOMPortFunc& link = COMPortFunc;
    link.PurgePort();
    if (!link.BuildRequest(job_.address, 0, job_.length) ||
        !signalled(link.WaitAnswer(EventHub::AnswerReadyEvent, stopToken())))
        return false;
    if (link.AnswerReceived == 1) {
        link.StartExchangeTimer();
        std::array<uint8_t, TCOMPortFunc::FrameSize> answer{};
        int received = 0;
        {
            // Frame and count are copied under one lock so that they belong to the same answer;
            // formatting then works on the copy without holding the lock.
            std::lock_guard lock(Hub().RxLock);
            answer = link.RxFrame;
            received = link.RxCount;
        }
        const std::string request = ResearchInput::requestLine(link.TxFrame.data(), link.TxLength);
        // More than 3 bytes are needed before answer[3] may be judged. A negative answer has 7F
        // there, the service at 4 and the code at 5, hence the later test for more than 5.
        // Negative answers with other codes add nothing to the pane.
        const bool toTester = received > 3 && answer[1] == Tester;
        if (toTester && answer[3] != KwpService::Negative) {
            append(request);
            append(ResearchInput::answerLine(answer.data(), received));
        } else if (toTester && received > 5 && answer[5] == KwpService::InvalidFormat) {
            append(request);
            append(std::string(ResearchTexts::kBadArguments));
        }
        link.StopExchangeTimer();
        // The gap from the answer to the next request is at least the request interval.
        const float spent = link.ExchangeTimeMs;
        const int interval = Live().RequestInterval;
        // The time spent on handling the answer counts towards the interval: with 200 set and 15
        // ms spent, the thread sleeps 185 ms.
        if (interval > spent)
            sleepMs(static_cast<int>(interval - spent));
    } else if (reportSilence) {
        append(std::string(ResearchTexts::kNoAnswer));
    }
    // An unplugged adapter ends a repeated or stepped run instead of failing again and again.
    return signalled(link.EndSetupExchange(stopToken())) && !link.DeviceLost();
}

// --- ScanAddr ------------------------------------------------------------------------------------------

ScanAddr::~ScanAddr()
{
    // Joined here for the same reason as in ~Research().
    stopAndJoin();
}

void ScanAddr::run()
{
    TCOMPortFunc& link = COMPortFunc;
    clear();
    for (int i = 0; i < ScanTitleLines; ++i)
        append({});
    setLine(0, std::string(ResearchTexts::kScanTitle));
    setLine(1, std::string(ResearchTexts::kScanNote));
    // address is an int so that it can pass 0xFF and end the loop; a uint8_t would wrap to 0 and
    // scan for ever.
    for (int address = job_.address; address <= 0xFF; ++address) {
        const std::string shown = ResearchInput::addressText(address);
        setLine(ScanLine, std::string(ResearchTexts::kScanning) + shown);
        link.KLineFastInit(static_cast<uint8_t>(address), stopToken());
        // Tested before EchoOk, so that a stop is not taken for a missing adapter and the closing
        // lines are still written.
        if (terminated())
            break;
        if (link.EchoOk == 0)
            return; // no adapter: the scan ends without its closing lines
        if (link.Connected == 1) {
            append(std::string(ResearchTexts::kUnitFound) + shown);
            // Ends the session just opened before the next address is woken.
            stopCommunication(static_cast<uint8_t>(address));
        }
        if (terminated())
            break;
    }
    append({});
    append(std::string(ResearchTexts::kScanDone));
}
