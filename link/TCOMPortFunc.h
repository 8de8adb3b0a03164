#pragma once

#include "platform/EventHub.h"
#include "platform/SerialPort.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class ExchangeThread;
struct ElmStep;
struct ExchangeAnswer;

// The one link object: the serial port, the frame buffers and the link state that every thread shares.
// Flags and counters are atomics; RxFrame, RxCount and LastTxFrame are written only by the exchange
// thread under Hub().RxLock. TxFrame, TxLength and WakeupLowMs are written only while no exchange is
// outstanding (BuildRequest and the ELM327 command step make sure of that).
class TCOMPortFunc
{
  public:
    static constexpr int FrameSize = 500;
    static constexpr int BodySize = 25;
    static constexpr int DefaultGuardMs = 10000;

    enum class Adapter { KLine, Elm327 };
    // Shows one link error box and returns when the user closed it or stop was requested.
    // Called on the exchange thread, and on the GUI thread for a settings file that cannot be written.
    using BoxFunction =
        std::function<void(std::string_view caption, std::string_view text, std::stop_token stop)>;
    // Told on the exchange thread that a link fault is about to be shown in a box, before the box: the
    // link's user can show the link as lost while the box waits for the user.
    using FaultNotice = std::function<void()>;

    TCOMPortFunc();
    ~TCOMPortFunc();
    TCOMPortFunc(const TCOMPortFunc&) = delete;
    TCOMPortFunc& operator=(const TCOMPortFunc&) = delete;

    SerialPort PortHandle;                    // open while a port is open
    std::array<uint8_t, FrameSize> RxFrame{}; // answer frame, or the ELM327 reply text during set-up
    int RxCount = 0;                          // bytes received with RxFrame
    std::array<uint8_t, FrameSize> TxFrame{};
    std::array<uint8_t, FrameSize> LastTxFrame{};
    std::array<uint8_t, BodySize> RequestBody{};

    int64_t ExchangeStart = 0; // exchange timer, microseconds (requester's thread)
    int64_t ExchangeEnd = 0;
    std::atomic<int64_t> WakeupDelay{0}; // method-1 delay in 100-ns units, negative = relative
    std::atomic<float> ExchangeTimeMs{0};
    std::atomic<float> WakeupTimeMs{0};

    static constexpr uint8_t UnknownHeader = 0; // no unit's address: the next request sets the header first
    std::atomic<uint8_t> ElmTarget{UnknownHeader}; // the unit the ELM327's header addresses
    std::atomic<uint8_t> WriteOk{0};
    std::atomic<uint8_t> WriteDone{0};
    std::atomic<uint8_t> AnswerReceived{0};
    std::atomic<uint8_t> EchoOk{0};
    std::atomic<uint8_t> PortWriteOk{0};
    std::atomic<uint8_t> Connected{0};
    std::atomic<uint8_t> PortScanRunning{0};
    std::atomic<uint8_t> TesterPresentOk{0};
    std::atomic<uint8_t> InitTuningRunning{0};
    std::atomic<uint8_t> ElmCanMode{0};
    std::atomic<uint8_t> SurveyRunning{
        0}; // set by the survey while it runs: its test-method exchanges are logged
    // The address a silent port search woke (Connected 1): the unit's own, or its second where it was
    // silent at its own; 0 when the search woke none.
    std::atomic<uint8_t> SearchWokenAddress{0};
    std::atomic<int32_t> TxLength{0};
    std::atomic<int32_t> SessionActive{0};
    std::atomic<int32_t> NoDataCount{0};
    std::atomic<int32_t> ElmError{0};
    std::atomic<int32_t> LogEnabled{0};
    std::atomic<uint8_t> AnswerValid{0};
    std::atomic<int32_t> SecurityKey{0};
    std::atomic<int32_t> SecuritySeed{0};
    std::atomic<int32_t> SecurityGranted{0};
    std::atomic<int32_t> TimingChanged{0};
    std::atomic<int32_t> EchoMatch{0};
    std::atomic<int32_t> WakeupLowMs{0};
    std::atomic<int32_t> WakeupElapsedMs{0};
    std::atomic<int32_t> WakeupOffsetMs{0};
    std::atomic<int32_t> ExtendedSession{0};
    std::atomic<int32_t> WriteAckCount{0};
    std::atomic<int32_t> ElmFullVersion{0};

    // Requester waits end after this long without the exchange ending (the clock stops while a link box is
    // open).
    std::atomic<int> GuardMs{DefaultGuardMs};
    std::atomic<int> BoxesOpen{0};

    // Port. OpenPort and ClosePort return the new status text; ClosePort stops and joins the exchange
    // thread before it closes the device. Neither may run on the GUI thread while an exchange is on.
    std::string OpenPort();
    // The device itself, as the adapter kind given: where a unit was reached before, whatever the port
    // settings say now.
    std::string OpenDevice(const std::string& device, Adapter adapter);
    std::string ClosePort();
    // The device was reported gone (unplugged adapter): its handle will not work again.
    bool DeviceLost() const;
    // Reconnection after DeviceLost: closes the port and opens the same device path again, so that a
    // re-plugged adapter (or a restarted peer) is picked up. False when it cannot be opened; the user
    // has then been told once per fault episode ("ОШИБКА (011)"), and the box is closed or stop requested.
    bool ReopenPort(std::stop_token stop);
    bool PortOpen() const;
    std::string PortStatus() const;
    std::string PortName() const;
    // The device opened last (also one a port search found); empty when the last port item maps to none.
    std::string DevicePath() const;
    Adapter OpenAdapter() const; // the kind of the open port; the live setting when closed
    // The last open was refused: another program holds the port, or this user may not open it (the status
    // says which).
    bool PortRefused() const;
    // A search that found no adapter but a port whose open was refused: the status and the port's name say
    // so of the port item given, as its OpenPort did.
    void ShowPortRefused(int index, const std::string& status);
    // Why the last open failed and of which port, for a log and a status panel:
    // "Порт занят другой программой: /dev/ttyUSB0".
    std::string OpenFailure() const;

    // Writes the settings copy to option.cfg; shows the error box on failure (GUI thread).
    static bool SaveOptions();

    static void BusyWaitMs(int ms);
    void StartExchangeTimer();
    void StopExchangeTimer();

    // Drops what the driver holds, once the exchange before has ended: a purge while an exchange is on
    // the line would cut its echo or answer, and its remains would be read as the next echo.
    void PurgePort();

    // Frames the first n RequestBody bytes for the adapter and hands them to the exchange thread; the frame
    // stored for it is handed back in answer (none: nowhere).
    // False (nothing sent) when the previous exchange does not end within the guard.
    bool BuildRequest(uint8_t target, int wakeupLowMs, int n, std::shared_ptr<ExchangeAnswer> answer = {});
    // Hands bytes laid out by the caller (an adapter command line, a probe) to the exchange thread the same
    // way.
    bool SubmitFrame(std::string_view bytes);

    // Connect routines; every wait also ends on stop (the routine then returns false).
    // How many wake-up requests a fast init may send before the unit counts as silent.
    enum class WakeUps {
        Settings, // the settings' connection attempts, each a sweep of wake-up timings
        Once,     // one, at the settings' timing, and no StopCommunication before it (the program's end)
    };
    // awaitAnswer: a wake-up already on the line is answered or not before a stop counts (a diagnosis, which
    // closes the session of a unit that answered); otherwise a stop ends the wait at once (a search).
    bool KLineFastInit(uint8_t target, std::stop_token stop = {}, WakeUps wakeUps = WakeUps::Settings,
                       bool awaitAnswer = false);
    bool ElmInitKLine(std::stop_token stop = {});
    bool ElmInitCan(std::string_view header, std::string_view filter, std::stop_token stop = {});
    bool ElmFastInit(uint8_t target, std::stop_token stop = {}, bool awaitAnswer = false);
    bool ElmSetHeader(uint8_t target, std::stop_token stop = {});
    // A closing request: it ignores stop and ends with the exchange or at the guard.
    bool ElmEndSession();
    // Why the last of these connect routines failed, as its log line says (empty once one succeeded).
    std::string FailureReason() const;

    // Requester side of one exchange. Each ends on the event(s), on stop, or after the guard
    // (TimedOut, also at once when no exchange thread runs). A wait that did not end on its events
    // leaves the exchange abandoned: the next request first lets it end and drops its stale events.
    // A wait for AnswerReadyEvent also ends on the AnswerProcessedEvent that an exchange raises in its
    // place when it stored nothing in a session: the requester wakes at the end of its exchange whatever
    // its outcome (EndSetupExchange raises AnswerProcessedEvent again).
    EventHub::Wait WaitAnswer(EventHub::Id id, std::stop_token stop = {});
    EventHub::Wait WaitExchangeDone(std::stop_token stop = {});
    // For requesters without an answer thread: raise AnswerProcessedEvent, then WaitExchangeDone.
    EventHub::Wait EndSetupExchange(std::stop_token stop = {});

    // This link's own box (tests); none: the default box.
    void SetBoxFunction(BoxFunction f);
    // The box of every link that has none of its own: the program installs the message box at start;
    // without one, a link shows no box.
    static void SetDefaultBoxFunction(BoxFunction f);
    void SetFaultNotice(FaultNotice f); // none: nobody is told
    // One link box per fault episode: after one was shown, further ones are dropped until the link has
    // worked again (an echo or an adapter reply came back) or the port was opened anew by its owner.
    void ShowLinkBox(std::string_view caption, std::string_view text, std::stop_token stop);

    // Hexadecimal conversions. The writers add no terminating zero and return the characters written.
    static int BytesToHexSpaced(const uint8_t* data, char* text, int last);
    static int BytesToHex(const uint8_t* data, char* text, int last);
    static int PayloadToHex(const uint8_t* data, char* text, int n);
    static int HexDigitValue(char ch);
    // The readers pair neighbouring hex digits and skip everything else; they stop at a zero character.
    // At most capacity - 1 bytes are written, then a zero byte. HexToBytesCount returns the number of
    // bytes in the text, which exceeds capacity - 1 when the output was cut.
    static void HexToBytes(std::string_view text, uint8_t* bytes, int capacity);
    static int HexToBytesCount(std::string_view text, uint8_t* bytes, int capacity);

  private:
    friend class ExchangeThread;
    friend class WriteRead_Thread;
    friend class WriteReadELM_Thread;

    enum class StepResult { Ok, Refused, Lost };

    std::unique_ptr<ExchangeThread> exchangeThread_;
    std::atomic<bool> threadUp_{false};
    std::atomic<Adapter> openAdapter_{Adapter::KLine};

    mutable std::mutex statusMutex_;
    std::string portStatus_;
    std::string portName_;
    std::string failureReason_;
    std::string devicePath_; // the device opened last, for a reopen
    std::atomic<bool> deviceLost_{false};
    std::atomic<bool> boxShown_{false}; // a link box was shown in this fault episode

    // One request in flight at a time.
    std::mutex flightMutex_;
    std::condition_variable flightDone_;
    std::atomic<bool> requestPending_{false};
    std::atomic<bool> requestAbandoned_{false};
    std::shared_ptr<ExchangeAnswer> requestAnswer_; // where the submitted request's frame goes back

    BoxFunction boxFunction() const;

    mutable std::mutex boxMutex_;
    BoxFunction boxFunction_;
    FaultNotice faultNotice_;

    // Requester waits in progress. A port that closes or a link box that opens or closes ends them early,
    // so that they look at the port and the guard's clock again instead of waking in slices to look.
    class GuardSlice;
    std::mutex guardMutex_;
    std::vector<std::stop_source*> guardSlices_;
    void interruptGuardedWaits();

    std::string setStatus(std::string_view status);
    std::string namePort(int index);
    std::string openNamed(const std::string& device, bool kLine);
    std::string openDevice(const std::string& device, bool kLine);
    void linkWorked();
    bool waitLinkIdle();
    bool submitRequest(std::shared_ptr<ExchangeAnswer> answer = {});
    // The exchange thread takes the submitted request's hand-back as it takes the request.
    std::shared_ptr<ExchangeAnswer> takeRequestAnswer();
    void exchangeEnded();
    template <class WaitSlice> EventHub::Wait guardedWait(WaitSlice slice, std::stop_token stop);

    // ELM327 command step.
    StepResult elmCommand(std::string_view command, std::string_view expected, std::stop_token stop);
    std::string lastReply() const;
    bool replyBeginsAt(char letter, std::string_view expected) const;
    bool elmHeader(uint8_t target, std::stop_token stop);
    bool elmFailedStep(std::string_view errorText, std::stop_token stop);
    // Logs the line that tells why a connect routine failed and keeps it as FailureReason(); an empty
    // line (a stop) and a success clear it.
    void connectOutcome(std::string_view logText, bool connected);
    bool elmRunSteps(const ElmStep* steps, int count, std::string_view arg1, std::string_view arg2,
                     std::stop_token stop);
    std::string elmBaudCode() const;
    bool sleepFor(int ms, std::stop_token stop);
    void writeWakeUpLine();
};

extern TCOMPortFunc COMPortFunc;
