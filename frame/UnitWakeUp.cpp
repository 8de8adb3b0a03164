#include "frame/UnitWakeUp.h"

#include "frame/EngineHooks.h"
#include "frame/FrameTexts.h"
#include "frame/HostChannel.h"
#include "frame/UnitLog.h"
#include "link/LinkLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/ScanPort.h"
#include "link/SearchTexts.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"

namespace {

constexpr int kOpenPauseMs = 50;

// The search met the adapter's echo but woke no unit: its port is opened as if chosen, so that the wake-up
// says the unit did not answer, as it does with the port chosen, rather than that no adapter was found.
void openEchoingPort(WorkerThread& thread)
{
    const int port = ScanPort::takeEchoPort();
    if (port == 0 || thread.terminated() || !Live().KLineAdapter)
        return;
    Live().KLinePortIndex = port;
    COMPortFunc.OpenPort();
    Live().KLinePortIndex = 0; // the list stays on AUTO
    thread.sleepMs(kOpenPauseMs);
}

} // namespace

UnitWakeUp::UnitWakeUp(WorkerThread& thread, HostChannel& channel, uint8_t secondAddress)
    : thread_(thread), channel_(channel), secondAddress_(secondAddress)
{
}

void UnitWakeUp::openLog(const std::string& name, bool continued)
{
    Hub().LogFile.setFailureReport(UnitLog::failureBox(&channel_.host(), channel_.context()));
    const std::string path = UnitLog::path(name);
    const bool logOpen = continued ? Hub().LogFile.append(path) : Hub().LogFile.create(path);
    channel_.setPanel(1, t(logOpen ? frametexts::kFileOpened : frametexts::kFileOpenError));
    if (Live().KLineAdapter && !continued)
        LinkLog::text(std::string(frametexts::kLogIntervalHeader) +
                      NumberText::integer(Live().RequestInterval) + "\t" + frametexts::kLogP3Header +
                      NumberText::integer(Live().P3Interval) + "\n\n");
}

bool UnitWakeUp::openPort()
{
    const bool autoPort = (Live().KLineAdapter ? Live().KLinePortIndex : Live().ElmPortIndex) == 0;
    const bool searched = autoPort && EngineServices().searchPort;
    if (searched) {
        EngineServices().searchPort(thread_.stopToken());
        if (!COMPortFunc.PortOpen())
            openEchoingPort(thread_);
    } else {
        COMPortFunc.OpenPort();
        thread_.sleepMs(kOpenPauseMs);
    }
    // A search that woke the unit before the stop came leaves it to be closed.
    if (thread_.terminated() && !(COMPortFunc.PortOpen() && COMPortFunc.Connected == 1))
        return false;
    if (!COMPortFunc.PortOpen()) {
        noPortOpened(searched);
        return false;
    }
    return true;
}

bool UnitWakeUp::openDevice(const std::string& device, bool kLine)
{
    COMPortFunc.OpenDevice(device, kLine ? TCOMPortFunc::Adapter::KLine : TCOMPortFunc::Adapter::Elm327);
    if (!COMPortFunc.PortOpen()) {
        noPortOpened(/*searched=*/false);
        return false;
    }
    thread_.sleepMs(kOpenPauseMs);
    return true;
}

// The port could not be opened: the status says why (another program holds it, this user may not open it,
// no such device) and the reason panel and the log name the port as well. A search that tried every port
// and met no refusal found no adapter of the chosen kind: that is what they say, not the state of the last
// port tried.
void UnitWakeUp::noPortOpened(bool searched)
{
    if (searched && !COMPortFunc.PortRefused()) {
        LinkLog::text(std::string(SearchTexts::kNotFound));
        portStatus_ = t(SearchTexts::kNotFound).trimmed();
        channel_.setPanel(HostChannel::kReasonPanel, portStatus_);
        return;
    }
    portStatus_ = QString::fromStdString(COMPortFunc.PortStatus()).trimmed();
    const std::string reason = COMPortFunc.OpenFailure();
    LinkLog::text(reason + "\n");
    channel_.setPanel(HostChannel::kReasonPanel, QString::fromStdString(reason));
}

bool UnitWakeUp::wake(uint8_t& target, Tries tries)
{
    const std::stop_token stop = thread_.stopToken();
    const bool once = tries == Tries::Once;
    if (COMPortFunc.Connected == 1) {
        if (secondAddress_ != 0 && COMPortFunc.SearchWokenAddress == secondAddress_)
            target = secondAddress_;
    } else if (COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine) {
        // A wake-up on the line is answered or not before a stop counts: a unit that answered it has opened
        // a session, which the diagnosis closes.
        const auto wakeUps = once ? TCOMPortFunc::WakeUps::Once : TCOMPortFunc::WakeUps::Settings;
        COMPortFunc.KLineFastInit(target, stop, wakeUps, /*awaitAnswer=*/true);
        if (COMPortFunc.Connected == 0 && secondAddress_ != 0 && !once && !thread_.terminated()) {
            target = secondAddress_;
            COMPortFunc.KLineFastInit(target, stop, TCOMPortFunc::WakeUps::Settings, /*awaitAnswer=*/true);
        }
    } else if (COMPortFunc.ElmInitKLine(stop)) {
        COMPortFunc.ElmFastInit(target, stop, /*awaitAnswer=*/true);
    }
    woke_ = COMPortFunc.Connected == 1;
    return woke_;
}
