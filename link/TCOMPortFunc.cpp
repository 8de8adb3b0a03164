/*
 * Runs the serial link: opens a port, starts the K-Line or ELM327 exchange thread for it and hands
 * that thread one request at a time. BuildRequest and SubmitFrame wait for the exchange before,
 * fill TxFrame and raise RequestReadyEvent; the requester then waits for the hub's events under a
 * guard time. requestPending_ marks an exchange in flight until exchangeEnded, and a wait that
 * gives up sets requestAbandoned_ so that the next request drops leftover events. Closing from
 * outside the exchange thread joins it before the handle closes. An open link box pauses the guard
 * time.
 */
#include "link/TCOMPortFunc.h"
#include "link/OptionFile.h"

#include "link/ExchangeThread.h"
#include "link/FileErrorText.h"
#include "link/LinkLog.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/WriteReadELM_Thread.h"
#include "link/WriteRead_Thread.h"
#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "platform/WorkerThread.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <utility>

TCOMPortFunc COMPortFunc;

namespace {

// The box every link shows unless its own was set: the program installs one at start.
std::mutex& defaultBoxMutex()
{
    // Function-local, so it exists whenever it is first used, even during static initialisation;
    // COMPortFunc is itself a global object.
    static std::mutex mutex;
    return mutex;
}

TCOMPortFunc::BoxFunction& defaultBox()
{
    static TCOMPortFunc::BoxFunction box;
    return box;
}

// The longest waitLinkIdle sleeps before it looks at BoxesOpen again, since a box that opens or
// closes does not notify flightDone_.
constexpr int WaitSliceMs = 100;
constexpr char HexUpper[] = "0123456789ABCDEF";
constexpr char HexLower[] = "0123456789abcdef";

// The events of one exchange, which an abandoned exchange may leave raised.
constexpr std::array exchangeEvents{EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent,
                                    EventHub::ElmReplyEvent, EventHub::ExchangeDoneEvent,
                                    EventHub::AnswerProcessedEvent};

// RequestReadyEvent is not in the list; ClosePort resets it separately.
void resetExchangeEvents()
{
    for (EventHub::Id id : exchangeEvents)
        Hub().Events.reset(id);
}

std::string_view openFailureText(SerialPort::Error error)
{
    switch (error) {
    case SerialPort::Error::NotATerminal:
        return LinkTexts::kDcbReadFailed;
    case SerialPort::Error::Config:
        return LinkTexts::kDcbWriteFailed;
    case SerialPort::Error::Busy:
        return LinkTexts::kPortHeldElsewhere;
    case SerialPort::Error::NoPermission:
        return LinkTexts::kNoPortAccess;
    default:
        return LinkTexts::kOpenFailed;
    }
}

} // namespace

TCOMPortFunc::TCOMPortFunc()
{
    // The shared state the exchange thread uses must outlive this object, which joins that thread.
    Hub();
    Live();
}

TCOMPortFunc::~TCOMPortFunc()
{
    if (exchangeThread_)
        exchangeThread_->stopAndJoin();
}

// Returns the copy read under the same lock, so a caller reports exactly the status it set, even
// if another thread changes it right after.
std::string TCOMPortFunc::setStatus(std::string_view status)
{
    std::lock_guard lock(statusMutex_);
    portStatus_ = status;
    return portStatus_;
}

std::string TCOMPortFunc::PortStatus() const
{
    std::lock_guard lock(statusMutex_);
    return portStatus_;
}

std::string TCOMPortFunc::PortName() const
{
    std::lock_guard lock(statusMutex_);
    return portName_;
}

std::string TCOMPortFunc::DevicePath() const
{
    std::lock_guard lock(statusMutex_);
    return devicePath_;
}

bool TCOMPortFunc::PortOpen() const
{
    return threadUp_;
}

// While a link is up, the kind it was opened with counts, because the setting may have been
// changed since; BuildRequest picks its frame format by this.
TCOMPortFunc::Adapter TCOMPortFunc::OpenAdapter() const
{
    if (threadUp_)
        return openAdapter_;
    return Live().KLineAdapter ? Adapter::KLine : Adapter::Elm327;
}

std::string TCOMPortFunc::OpenPort()
{
    const bool kLine = Live().KLineAdapter;
    const int index = kLine ? Live().KLinePortIndex : Live().ElmPortIndex;
    // Named before the open, so that PortName and OpenFailure speak of this port even when the
    // open fails.
    const std::string device = namePort(index);
    // "AUTO" is never opened: the callers search for the port first.
    return openNamed(index < 1 ? std::string() : device, kLine);
}

std::string TCOMPortFunc::OpenDevice(const std::string& device, Adapter adapter)
{
    {
        std::lock_guard lock(statusMutex_);
        portName_ = device;
        devicePath_ = device;
    }
    return openNamed(device, adapter == Adapter::KLine);
}

// The port named already: whatever is open closes first.
std::string TCOMPortFunc::openNamed(const std::string& device, bool kLine)
{
    // Both are checked because a ClosePort called on the exchange thread clears threadUp_ but
    // leaves the handle open; the full close then happens here.
    if (threadUp_ || PortHandle.isOpen())
        ClosePort();
    // A new owner starts without the faults of the one before.
    boxShown_ = false;
    if (device.empty())
        return setStatus(LinkTexts::kOpenFailed);
    return openDevice(device, kLine);
}

// The port item's device, which becomes the port's name (the item's text when it maps to none).
std::string TCOMPortFunc::namePort(int index)
{
    PortMap map;
    // The map is read afresh on each call, so a changed file takes effect at the next open.
    map.load(Hub().ProgramDir + "INI/comports.cfg");
    const std::string device = map.device(index);
    std::lock_guard lock(statusMutex_);
    portName_ = device.empty() ? PortMap::itemText(index) : device;
    devicePath_ = device;
    return device;
}

bool TCOMPortFunc::PortRefused() const
{
    // The refusal is recognised by comparing status texts, so openFailureText has to go on
    // returning these same two constants for it.
    const std::string status = PortStatus();
    return status == LinkTexts::kPortHeldElsewhere || status == LinkTexts::kNoPortAccess;
}

// Puts back the name and status of a port tried earlier without opening it; namePort changes only
// the name and path.
void TCOMPortFunc::ShowPortRefused(int index, const std::string& status)
{
    namePort(index);
    setStatus(status);
}

std::string TCOMPortFunc::OpenFailure() const
{
    std::string status = PortStatus();
    status.erase(0, status.find_first_not_of(' '));
    // Status " X " on COM3 gives "X: COM3". For a status of blanks only, the first erase empties
    // it, and npos + 1 wraps to 0 here, so the second has nothing to remove.
    status.erase(status.find_last_not_of(' ') + 1);
    return status + ": " + PortName();
}

bool TCOMPortFunc::ReopenPort(std::stop_token stop)
{
    // Uses the adapter kind and path of the last open, not the live settings, so a changed setting
    // does not move the link to another port. It calls openDevice directly, so boxShown_ keeps its
    // value and repeated failed attempts do not bring up a box each time.
    const bool kLine = openAdapter_ == Adapter::KLine;
    std::string device;
    {
        std::lock_guard lock(statusMutex_);
        device = devicePath_;
    }
    ClosePort();
    if (!device.empty() && openDevice(device, kLine) == LinkTexts::kPortOpened)
        return true;
    ShowLinkBox(LinkTexts::kCaption011, LinkTexts::kText011, stop);
    return false;
}

bool TCOMPortFunc::DeviceLost() const
{
    return deviceLost_;
}

std::string TCOMPortFunc::openDevice(const std::string& device, bool kLine)
{
    if (!PortHandle.open(device, kLine ? Live().kLineBaud() : Live().elmBaud())) {
        // Taken before the close, so that closing the handle cannot change the error that is
        // reported.
        const auto error = PortHandle.lastError();
        PortHandle.close();
        return setStatus(openFailureText(error));
    }
    deviceLost_ = false;
    // Modem lines are optional: pseudo-terminals and some adapters have none.
    PortHandle.setDtr(kLine && Live().UseDtr);
    // An ELM327 gets RTS on and DTR off whatever the settings say; they apply to K-Line only.
    PortHandle.setRts(kLine ? Live().UseRts.load() : true);

    for (EventHub::Id id :
         {EventHub::RequestReadyEvent, EventHub::AnswerReadyEvent, EventHub::ExchangeOverEvent,
          EventHub::ElmReplyEvent, EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent,
          EventHub::PollStartedEvent, EventHub::SpareEvent5, EventHub::SpareEvent6})
        Hub().Events.reset(id);
    // Flags and events are cleared before the new thread starts, so it does not take up a request
    // or an end left from the previous link.
    requestPending_ = false;
    requestAbandoned_ = false;
    openAdapter_ = kLine ? Adapter::KLine : Adapter::Elm327;
    // The hidden Bluetooth choice is served by the same ELM327 thread.
    if (kLine)
        exchangeThread_ = std::make_unique<WriteRead_Thread>(*this);
    else
        exchangeThread_ = std::make_unique<WriteReadELM_Thread>(*this);
    // Set before the start: a ClosePort made by the new thread clears it, and setting it
    // afterwards would undo that.
    threadUp_ = true;
    exchangeThread_->start();
    return setStatus(LinkTexts::kPortOpened);
}

std::string TCOMPortFunc::ClosePort()
{
    // Cleared before the waits are interrupted, so that they see the link down when they look
    // again and end instead of waiting on.
    threadUp_ = false;
    interruptGuardedWaits();
    if (exchangeThread_) {
        if (exchangeThread_->isCurrentThread()) {
            // The exchange thread never closes the port it serves; its owner does.
            exchangeThread_->terminate();
            return PortStatus();
        }
        exchangeThread_->stopAndJoin();
        exchangeThread_.reset();
    }
    PortHandle.close();
    {
        // The thread has been joined, so no exchangeEnded will come to clear the flag. A requester
        // blocked in waitLinkIdle is released by this and the notify below, and submitRequest then
        // refuses it because threadUp_ is false.
        std::lock_guard lock(flightMutex_);
        requestPending_ = false;
        requestAbandoned_ = false;
    }
    flightDone_.notify_all();
    resetExchangeEvents();
    Hub().Events.reset(EventHub::RequestReadyEvent);
    return setStatus(LinkTexts::kPortClosed);
}

void TCOMPortFunc::BusyWaitMs(int ms)
{
    Clock::busyWaitMs(ms);
}

void TCOMPortFunc::StartExchangeTimer()
{
    ExchangeStart = Clock::nowUs();
}

void TCOMPortFunc::StopExchangeTimer()
{
    ExchangeEnd = Clock::nowUs();
    // The clock counts microseconds, hence the division by 1000.
    ExchangeTimeMs = static_cast<float>((ExchangeEnd - ExchangeStart) / 1000);
}

void TCOMPortFunc::PurgePort()
{
    // Waiting first keeps the purge from throwing away bytes of an exchange still running; if the
    // guard time runs out, nothing is purged.
    if (waitLinkIdle())
        PortHandle.purge();
}

bool TCOMPortFunc::BuildRequest(uint8_t target, int wakeupLowMs, int n,
                                std::shared_ptr<ExchangeAnswer> answer)
{
    // Must come before TxFrame is touched, or the frame of an exchange still in flight would be
    // overwritten.
    if (!waitLinkIdle())
        return false;
    n = std::clamp(n, 0, BodySize);
    TxFrame.fill(0);
    if (OpenAdapter() == Adapter::KLine) {
        // The length is added to 0x80 and the checksum is the low byte of the sum of all bytes
        // before it. Target 0x10 with the one-byte body 81 gives 81 10 F1 81 and the sum 0x203, so
        // the checksum is 03 and TxLength is 5.
        TxFrame[0] = static_cast<uint8_t>(0x80 + n);
        TxFrame[1] = target;
        TxFrame[2] = 0xF1;
        std::copy_n(RequestBody.begin(), n, TxFrame.begin() + 3);
        uint8_t sum = 0;
        for (int i = 0; i < n + 3; ++i)
            sum = static_cast<uint8_t>(sum + TxFrame[static_cast<size_t>(i)]);
        TxFrame[static_cast<size_t>(n + 3)] = sum;
        TxLength = n + 4;
    } else {
        // The ELM327 takes the body as hex text ended by a carriage return, without target or
        // checksum: 21 01 becomes "2101\r", TxLength 5.
        auto* text = reinterpret_cast<char*>(TxFrame.data());
        const int digits = PayloadToHex(RequestBody.data(), text, n);
        text[digits] = '\r';
        TxLength = digits + 1;
    }
    // 0 stands for "no special value" and selects the configured low time.
    WakeupLowMs = wakeupLowMs != 0 ? wakeupLowMs : Live().TiniL.load();
    return submitRequest(std::move(answer));
}

bool TCOMPortFunc::SubmitFrame(std::string_view bytes)
{
    if (!waitLinkIdle())
        return false;
    // Longer input is cut to FrameSize - 1 bytes. The bytes go out as given, with no header or
    // checksum added, and WakeupLowMs keeps its earlier value.
    const size_t length = std::min(bytes.size(), static_cast<size_t>(FrameSize - 1));
    TxFrame.fill(0);
    std::copy_n(bytes.begin(), length, TxFrame.begin());
    TxLength = static_cast<int32_t>(length);
    return submitRequest();
}

// Waits until the exchange before has ended. A requester that gave up on it lets it end here, and
// its stale end events are dropped so that they do not end the next wait early.
// The guard's clock stops while a link box holds the exchange.
bool TCOMPortFunc::waitLinkIdle()
{
    std::unique_lock lock(flightMutex_);
    int64_t counted = 0;
    auto last = Clock::now();
    while (requestPending_) {
        if (counted >= GuardMs)
            return false;
        flightDone_.wait_for(lock, std::chrono::milliseconds(WaitSliceMs));
        const auto now = Clock::now();
        // A slice counts only if no box is open when it ends, so up to one slice may be counted
        // wrongly around a box change.
        if (BoxesOpen == 0)
            counted += std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
        last = now;
    }
    // Only after an abandoned exchange: otherwise the events belong to a requester that may still
    // read them.
    if (requestAbandoned_) {
        requestAbandoned_ = false;
        resetExchangeEvents();
    }
    return true;
}

bool TCOMPortFunc::submitRequest(std::shared_ptr<ExchangeAnswer> answer)
{
    if (!threadUp_)
        return false;
    {
        std::lock_guard lock(flightMutex_);
        // Flag and answer are stored before the event is raised, so the thread woken by it finds
        // both in place.
        requestPending_ = true;
        requestAnswer_ = std::move(answer);
    }
    Hub().Events.set(EventHub::RequestReadyEvent);
    return true;
}

std::shared_ptr<ExchangeAnswer> TCOMPortFunc::takeRequestAnswer()
{
    std::lock_guard lock(flightMutex_);
    // Leaves null behind, so an answer object is handed out once and cannot be filled by a later
    // request.
    return std::exchange(requestAnswer_, nullptr);
}

// Raised together with the end of the request, so that a requester that gave up on this exchange
// and now waits to send its next one drops this ExchangeDoneEvent too.
void TCOMPortFunc::exchangeEnded()
{
    {
        std::lock_guard lock(flightMutex_);
        requestPending_ = false;
        Hub().Events.set(EventHub::ExchangeDoneEvent);
    }
    flightDone_.notify_all();
}

// One slice of a requester wait: its stop token ends on the requester's stop or when the link changes.
class TCOMPortFunc::GuardSlice
{
  public:
    // If the requester's stop is already requested, the callback runs inside this constructor and
    // the slice's token starts out stopped.
    GuardSlice(TCOMPortFunc& link, std::stop_token stop)
        : link_(link), forward_(std::move(stop), Forward{&source_})
    {
        std::lock_guard lock(link_.guardMutex_);
        link_.guardSlices_.push_back(&source_);
    }
    ~GuardSlice()
    {
        // Removed under the same mutex that interruptGuardedWaits holds while it walks the list,
        // so that it never reaches a source already destroyed.
        std::lock_guard lock(link_.guardMutex_);
        std::erase(link_.guardSlices_, &source_);
    }
    GuardSlice(const GuardSlice&) = delete;
    GuardSlice& operator=(const GuardSlice&) = delete;

    std::stop_token token() const { return source_.get_token(); }

  private:
    struct Forward
    {
        std::stop_source* source;
        void operator()() const { source->request_stop(); }
    };
    TCOMPortFunc& link_;
    // Must stay declared before forward_: the callback may use the source as soon as it is
    // constructed, and reverse destruction removes the callback first.
    std::stop_source source_;
    std::stop_callback<Forward> forward_;
};

// Ends only the current slices, not the waits: guardedWait reads the link state again and decides
// whether to go on.
void TCOMPortFunc::interruptGuardedWaits()
{
    std::lock_guard lock(guardMutex_);
    for (std::stop_source* source : guardSlices_)
        source->request_stop();
}

// The guard's clock runs only while no link box is open; a box that opens or closes, and a port that
// closes, end the slice at once.
template <class WaitSlice> EventHub::Wait TCOMPortFunc::guardedWait(WaitSlice slice, std::stop_token stop)
{
    int64_t counted = 0;
    for (;;) {
        const GuardSlice guard(*this, stop); // before the state it reads, so no change goes unseen
        const bool up = threadUp_;
        const bool boxOpen = BoxesOpen != 0;
        const auto start = Clock::now();
        // Without an exchange thread nothing will come: only what is already raised counts.
        const int left = static_cast<int>(std::max<int64_t>(GuardMs - counted, 0));
        // A closed link polls once with 0 ms, an open box waits without limit, and otherwise the
        // unused guard time applies. If a box opens after 400 ms, those 400 are counted, the time
        // with the box is not, and GuardMs - 400 remains once it closes.
        const int ms = !up ? 0 : boxOpen ? EventHub::Forever : left;
        const EventHub::Wait result = slice(guard.token(), ms);
        if (result == EventHub::Wait::Signalled)
            return result;
        // The slice's token also ends on a link change, so the requester's own token is asked; if
        // that is not stopped, the loop goes round with the new state.
        if (stop.stop_requested()) {
            requestAbandoned_ = true;
            return EventHub::Wait::Stopped;
        }
        if (!boxOpen)
            counted += std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (!up || counted >= GuardMs) {
            requestAbandoned_ = true;
            return EventHub::Wait::TimedOut;
        }
    }
}

EventHub::Wait TCOMPortFunc::WaitAnswer(EventHub::Id id, std::stop_token stop)
{
    if (id != EventHub::AnswerReadyEvent)
        return guardedWait([id](std::stop_token s, int ms) { return Hub().Events.wait(id, s, ms); }, stop);
    // Either event ends this wait, and the result does not tell which one it was.
    return guardedWait(
        [](std::stop_token s, int ms) {
            EventHub::Id which = EventHub::AnswerReadyEvent;
            return Hub().Events.waitAny(EventHub::AnswerReadyEvent, EventHub::AnswerProcessedEvent, which, s,
                                        ms);
        },
        stop);
}

EventHub::Wait TCOMPortFunc::WaitExchangeDone(std::stop_token stop)
{
    return guardedWait(
        [](std::stop_token s, int ms) {
            // Both are needed: the exchange has ended and its answer has been dealt with.
            return Hub().Events.waitAll(EventHub::ExchangeDoneEvent, EventHub::AnswerProcessedEvent, s, ms);
        },
        stop);
}

EventHub::Wait TCOMPortFunc::EndSetupExchange(std::stop_token stop)
{
    // The caller needs no further processing of the answer, so it raises this half itself; without
    // it WaitExchangeDone would run into the guard time.
    Hub().Events.set(EventHub::AnswerProcessedEvent);
    return WaitExchangeDone(stop);
}

void TCOMPortFunc::SetBoxFunction(BoxFunction f)
{
    std::lock_guard lock(boxMutex_);
    boxFunction_ = std::move(f);
}

void TCOMPortFunc::SetDefaultBoxFunction(BoxFunction f)
{
    std::lock_guard lock(defaultBoxMutex());
    defaultBox() = std::move(f);
}

// The link's own box goes before the default. A copy is returned, so the box runs without either
// mutex held and may set a new function.
TCOMPortFunc::BoxFunction TCOMPortFunc::boxFunction() const
{
    {
        std::lock_guard lock(boxMutex_);
        if (boxFunction_)
            return boxFunction_;
    }
    std::lock_guard lock(defaultBoxMutex());
    return defaultBox();
}

void TCOMPortFunc::SetFaultNotice(FaultNotice f)
{
    std::lock_guard lock(boxMutex_);
    faultNotice_ = std::move(f);
}

void TCOMPortFunc::linkWorked()
{
    boxShown_ = false;
}

void TCOMPortFunc::ShowLinkBox(std::string_view caption, std::string_view text, std::stop_token stop)
{
    // The atomic exchange lets one of several failing threads through. Later faults stay silent
    // until linkWorked or a new open through openNamed clears the flag.
    if (boxShown_.exchange(true))
        return;
    const BoxFunction show = boxFunction();
    if (!show)
        return;
    FaultNotice notice;
    {
        std::lock_guard lock(boxMutex_);
        notice = faultNotice_;
    }
    if (notice)
        notice();
    // The count changes before each interrupt, so that the waits it wakes already see the new
    // state: the guard time stops here and runs on after the box.
    ++BoxesOpen;
    interruptGuardedWaits();
    show(caption, text, stop);
    --BoxesOpen;
    interruptGuardedWaits();
}

bool TCOMPortFunc::sleepFor(int ms, std::stop_token stop)
{
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    // The predicate is always false, so only the timeout or a stop ends the sleep.
    cv.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
    return !stop.stop_requested();
}

// `last` is the index of the last byte, not a count: 1 converts two bytes, 1A 2B giving "1a 2b "
// and the result 6, and -1 converts none. No terminating zero is written.
int TCOMPortFunc::BytesToHexSpaced(const uint8_t* data, char* text, int last)
{
    int pos = 0;
    for (int i = 0; i <= last; ++i) {
        text[pos++] = HexLower[data[i] >> 4];
        text[pos++] = HexLower[data[i] & 0x0F];
        text[pos++] = ' ';
    }
    return pos;
}

int TCOMPortFunc::BytesToHex(const uint8_t* data, char* text, int last)
{
    return PayloadToHex(data, text, last + 1);
}

int TCOMPortFunc::PayloadToHex(const uint8_t* data, char* text, int n)
{
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        text[pos++] = HexUpper[data[i] >> 4];
        text[pos++] = HexUpper[data[i] & 0x0F];
    }
    return pos;
}

int TCOMPortFunc::HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

void TCOMPortFunc::HexToBytes(std::string_view text, uint8_t* bytes, int capacity)
{
    HexToBytesCount(text, bytes, capacity);
}

int TCOMPortFunc::HexToBytesCount(std::string_view text, uint8_t* bytes, int capacity)
{
    text = text.substr(0, text.find('\0'));
    int count = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        // A pair that is not all hex moves on by one character, not two, so separators are
        // skipped: "1A 2B" gives 1A and 2B, while a lone digit before a blank is dropped.
        if (high < 0 || low < 0)
            continue;
        // The count goes on past the capacity, so the result can exceed what was stored:
        // "0102030405" with capacity 4 stores 01 02 03 and a closing 0 but returns 5.
        if (count < capacity - 1)
            bytes[count] = static_cast<uint8_t>(high << 4 | low);
        ++count;
        ++i;
    }
    if (capacity > 0)
        bytes[std::min(count, capacity - 1)] = 0;
    return count;
}

bool TCOMPortFunc::SaveOptions()
{
    std::string error;
    if (OptionFile::write(Hub().ProgramDir + "option.cfg", Hub().Options, &error))
        return true;
    // Uses the global link's box, own or default; with neither set, the result alone tells of the
    // failure.
    if (const BoxFunction show = COMPortFunc.boxFunction())
        show(FileErrorText::kCaption, error, {});
    return false;
}

std::string TCOMPortFunc::FailureReason() const
{
    std::lock_guard lock(statusMutex_);
    return failureReason_;
}

void TCOMPortFunc::connectOutcome(std::string_view logText, bool connected)
{
    if (!logText.empty())
        LinkLog::text(logText);
    // The log keeps the text whole, while the reason loses its outer line breaks: "\n\nNo
    // answer\n" has first = 2 and last = 10, which leaves the 9 characters "No answer". Success,
    // or a text of line breaks only, clears the reason.
    const auto first = logText.find_first_not_of('\n');
    const auto last = logText.find_last_not_of('\n');
    std::lock_guard lock(statusMutex_);
    failureReason_ = connected || first == std::string_view::npos
                         ? std::string()
                         : std::string(logText.substr(first, last - first + 1));
}
