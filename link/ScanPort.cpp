#include "link/ScanPort.h"

#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/SearchTexts.h"
#include "link/TCOMPortFunc.h"
#include "link/UnitAddressTable.h"
#include "platform/PortMap.h"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace {

constexpr int OpenPauseMs = 300;
constexpr int NextPortPauseMs = 50;
constexpr int WakeByteDelayMs = 50;
// A silent search gives an echoing port three more wake-ups around the held offset.
constexpr int RetryOffsets[] = {1, 0, -1};
constexpr std::string_view ElmReset = "ATZ\r";
constexpr std::string_view ElmName = "ELM327";

} // namespace

ScanPort::ScanPort(SearchMode mode, SearchView view, LinkOwner owner)
    : mode_(mode), view_(std::move(view)), owner_(std::move(owner))
{
}

ScanPort::~ScanPort()
{
    stopAndJoin();
}

std::atomic<int> ScanPort::echoPort_{0};

int ScanPort::takeEchoPort()
{
    return echoPort_.exchange(0);
}

bool ScanPort::runAndWait(SearchMode mode, const SearchView& view, std::stop_token stop)
{
    Hub().Events.reset(EventHub::PortSearchDoneEvent);
    ScanPort search(mode, view);
    search.start();
    if (Hub().Events.wait(EventHub::PortSearchDoneEvent, stop) != EventHub::Wait::Signalled) {
        search.stopAndJoin();
        Hub().Events.reset(EventHub::PortSearchDoneEvent);
    }
    search.join();
    return COMPortFunc.PortOpen();
}

void ScanPort::execute()
{
    TCOMPortFunc& link = COMPortFunc;
    link.PortScanRunning = 1;
    link.SessionActive = 0;
    target_ = UnitAddressTable(Hub().UnitType);
    secondTarget_ = unitSecondAddress(Hub().UnitType);
    link.SearchWokenAddress = 0;
    echoPort_ = 0;
    kLine_ = Live().KLineAdapter;
    postStep(view_.ScanStarted);
    startEntry_ = activeEntry();

    for (int port = 1; port <= PortMap::MaxIndex && !terminated(); ++port) {
        postStep(view_.ScanProgress);
        showPort(port);
        link.OpenPort();
        if (!link.PortOpen()) {
            if (link.PortRefused() && refusedPort_ == 0) {
                refusedPort_ = port;
                refusedStatus_ = link.PortStatus();
            }
            showPort(startEntry_);
            continue;
        }
        if (!pause(OpenPauseMs))
            break;
        if ((kLine_ ? probeKLine(port) : probeElm(port)) == Next::Leave)
            break;
    }

    if (!settled_ && !terminated() && mode_ == SearchMode::Silent && !lists_.echo.empty())
        echoPort_ = lists_.echo.front();
    // A stopped search leaves no port behind and reports nothing, unless it woke the unit for a diagnosis:
    // the unit has opened a session, which the diagnosis closes. One that found no adapter but a port whose
    // open was refused says why in the port status: the adapter may well be there.
    if (terminated() && link.SearchWokenAddress == 0)
        link.ClosePort();
    else if (!settled_ && refusedPort_ != 0)
        link.ShowPortRefused(refusedPort_, refusedStatus_);
    if (!settled_) {
        int selected = 0;
        std::string text = terminated() ? std::string() : SearchReport::atEnd(mode_, lists_, &selected);
        if (!text.empty() && refusedPort_ != 0)
            text += "\n " + link.OpenFailure(); // the refused port's, as ShowPortRefused left it
        if (selected != 0)
            showPort(selected);
        else if (mode_ != SearchMode::Interactive)
            showPort(startEntry_);
        postStep(view_.ScanFinished);
        if (!text.empty())
            report(text);
    }
    postStep(view_.SearchEnded);
    owner_.release();
    link.PortScanRunning = 0;
    Hub().Events.set(EventHub::PortSearchDoneEvent);
}

ScanPort::Next ScanPort::probeKLine(int port)
{
    TCOMPortFunc& link = COMPortFunc;
    const Probe probe = kLineRequest(KwpService::StartCommunication, Live().TiniL);
    if (probe == Probe::Stopped)
        return Next::Leave;
    if (probe == Probe::Lost)
        return closeAndGoOn(NextPortPauseMs);
    const bool echoed = link.EchoOk == 1;
    const bool positive = positiveAnswer();
    endOfExchange();
    if (!echoed) {
        lists_.free.push_back(port);
        return closeAndGoOn(NextPortPauseMs);
    }
    if (mode_ == SearchMode::Silent) {
        if (!positive) {
            lists_.echo.push_back(port);
            return probeKLineSilent();
        }
        link.Connected = 1;
        settleWoken(target_);
        return Next::Leave;
    }
    if (positive) {
        if (kLineRequest(KwpService::StopCommunication, Live().TiniL) == Probe::Answered)
            endOfExchange();
        lists_.free.clear();
        lists_.echo.clear();
        if (mode_ == SearchMode::Tuning) {
            lists_.echo.push_back(port);
            showPort(startEntry_);
        } else {
            link.ClosePort(); // the list keeps showing the port found
        }
        settled_ = true;
        postStep(view_.ScanFinished);
        if (mode_ == SearchMode::Interactive)
            report(SearchReport::found(port, false));
        return Next::Leave;
    }
    lists_.echo.push_back(port);
    if (mode_ == SearchMode::Tuning) {
        // The tuning tries its low times on the first adapter, whether a unit answered or not.
        showPort(startEntry_);
        settled_ = true;
        postStep(view_.ScanFinished);
        return Next::Leave;
    }
    return closeAndGoOn(NextPortPauseMs);
}

// The adapter echoed but the unit did not answer: three more wake-ups with the offsets around the held one;
// a unit that answers at a second address where it is silent at its own gets them there too.
ScanPort::Next ScanPort::probeKLineSilent()
{
    for (const uint8_t address : {target_, secondTarget_}) {
        if (address == 0)
            continue;
        switch (wakeAround(address)) {
        case Wake::Woken:
            settleWoken(address);
            return Next::Leave;
        case Wake::Stopped:
            return Next::Leave;
        case Wake::Lost:
            return closeAndGoOn(NextPortPauseMs);
        case Wake::Silent:
            break;
        }
    }
    return closeAndGoOn(NextPortPauseMs);
}

ScanPort::Wake ScanPort::wakeAround(uint8_t address)
{
    TCOMPortFunc& link = COMPortFunc;
    for (int offset : RetryOffsets) {
        if (terminated())
            return Wake::Stopped;
        link.WakeupOffsetMs = offset;
        const Probe probe = kLineRequest(address, KwpService::StartCommunication, Live().TiniL);
        if (probe == Probe::Stopped)
            return Wake::Stopped;
        if (probe == Probe::Lost)
            return Wake::Lost;
        writeWakeUpLine();
        const bool positive = positiveAnswer();
        link.Connected = positive ? 1 : 0;
        endOfExchange();
        if (positive)
            return Wake::Woken;
    }
    return Wake::Silent;
}

// The port stays open with the unit woken at the address given: the starter goes on from there.
void ScanPort::settleWoken(uint8_t address)
{
    TCOMPortFunc& link = COMPortFunc;
    link.SessionActive = 1;
    link.SearchWokenAddress = address;
    showPort(startEntry_);
    settled_ = true;
}

ScanPort::Next ScanPort::probeElm(int port)
{
    TCOMPortFunc& link = COMPortFunc;
    bool replied = false;
    bool found = elmReset(replied);
    // Bytes an earlier K-Line probe left in the adapter's line spoil the first reset's line: once more.
    if (!found && replied && !terminated())
        found = elmReset(replied);
    if (terminated())
        return Next::Leave;
    if (!found) {
        lists_.free.push_back(port);
        return closeAndGoOn(NextPortPauseMs);
    }
    settled_ = true;
    if (mode_ == SearchMode::Silent) {
        showPort(startEntry_); // the starter goes on with the ELM327 set-up
        return Next::Leave;
    }
    link.ClosePort();
    showPort(port);
    lists_ = {};
    postStep(view_.ScanFinished);
    report(SearchReport::found(port, true));
    return Next::Leave;
}

ScanPort::Next ScanPort::closeAndGoOn(int pauseMs)
{
    COMPortFunc.ClosePort();
    return pause(pauseMs) ? Next::NextPort : Next::Leave;
}

ScanPort::Probe ScanPort::kLineRequest(uint8_t service, int lowMs)
{
    return kLineRequest(target_, service, lowMs);
}

ScanPort::Probe ScanPort::kLineRequest(uint8_t address, uint8_t service, int lowMs)
{
    TCOMPortFunc& link = COMPortFunc;
    link.RequestBody.fill(0);
    link.RequestBody[0] = service;
    link.PurgePort();
    if (!link.BuildRequest(address, lowMs, 1))
        return Probe::Lost;
    // A diagnosis's search awaits the answer of a wake-up on the line also after a stop: a unit that answered
    // has opened a session, which the diagnosis closes.
    const bool awaited = mode_ == SearchMode::Silent && service == KwpService::StartCommunication;
    switch (link.WaitAnswer(EventHub::AnswerReadyEvent, awaited ? std::stop_token{} : stopToken())) {
    case EventHub::Wait::Signalled:
        return Probe::Answered;
    case EventHub::Wait::Stopped:
        return Probe::Stopped;
    case EventHub::Wait::TimedOut:
        break;
    }
    return Probe::Lost;
}

// ATZ as a bare line: the adapter is there when the six characters from the first "E" of its reply
// read "ELM327". The exchange is over when this returns; replied tells whether anything came back.
bool ScanPort::elmReset(bool& replied)
{
    replied = false;
    TCOMPortFunc& link = COMPortFunc;
    link.SessionActive = 0;
    link.PurgePort();
    if (!link.SubmitFrame(ElmReset) ||
        link.WaitAnswer(EventHub::ElmReplyEvent, stopToken()) != EventHub::Wait::Signalled)
        return false;
    bool found = false;
    replied = link.AnswerReceived == 1;
    if (replied) {
        std::lock_guard lock(Hub().RxLock);
        const auto* text = reinterpret_cast<const char*>(link.RxFrame.data());
        const std::string_view reply(
            text, static_cast<size_t>(std::clamp(link.RxCount, 0, TCOMPortFunc::FrameSize)));
        const size_t first = reply.find('E');
        found = first != std::string_view::npos && reply.substr(first).starts_with(ElmName);
    }
    endOfExchange();
    return found;
}

bool ScanPort::positiveAnswer() const
{
    const TCOMPortFunc& link = COMPortFunc;
    std::lock_guard lock(Hub().RxLock);
    return link.AnswerReceived == 1 && link.RxCount > 3 && link.RxFrame[3] == KwpService::PositiveStartAnswer;
}

void ScanPort::endOfExchange()
{
    COMPortFunc.EndSetupExchange(stopToken());
}

void ScanPort::writeWakeUpLine() const
{
    const TCOMPortFunc& link = COMPortFunc;
    const int offset = link.WakeupOffsetMs;
    const int interval = Live().InitMethod1 ? WakeByteDelayMs + offset : link.WakeupLowMs + offset;
    Hub().LogFile.writeLine(LinkLog::wakeUpLine(link.WakeupTimeMs, link.WakeupElapsedMs, interval) + "\n");
}

bool ScanPort::pause(int ms)
{
    return sleepMs(ms);
}

int ScanPort::activeEntry() const
{
    return kLine_ ? Live().KLinePortIndex : Live().ElmPortIndex;
}

void ScanPort::showPort(int index)
{
    (kLine_ ? Live().KLinePortIndex : Live().ElmPortIndex) = index;
    if (view_.ShowPort)
        post([show = view_.ShowPort, kLine = kLine_, index] { show(kLine, index); });
}

void ScanPort::post(const std::function<void()>& step) const
{
    if (step)
        WorkerThread::post(step, view_.context);
}

void ScanPort::postStep(const std::function<void(bool)>& step) const
{
    if (step)
        post([step, kLine = kLine_] { step(kLine); });
}

void ScanPort::report(const std::string& text)
{
    if (view_.Report)
        view_.Report({std::string(SearchTexts::kInfoCaption), text, false}, stopToken());
}
