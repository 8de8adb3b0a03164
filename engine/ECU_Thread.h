#pragma once

#include "decode/AnswerDispatch.h"
#include "decode/EngineDisplay.h"
#include "decode/EngineModel.h"
#include "decode/SeedKey.h"
#include "engine/EngineCommands.h"
#include "frame/DeferredStop.h"
#include "frame/LinkSupervisor.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "link/LinkOwner.h"
#include "platform/WorkerThread.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ECUAnswerCheck;

// One diagnosis of the engine window: identification, then passes of the active page's requests at the
// request interval, the one-shot commands, security access and timing change, and the closing
// StopCommunication, over the shared link supervision (log, port, wake-up, exchange, link check with
// reconnection, tear-down). The window owns the thread; every wait ends on stop. The port and the answer
// thread are torn down here, on the worker; the last GUI step only updates the controls.
class ECU_Thread : public WorkerThread
{
  public:
    struct Setup
    {
        PollingHost* Host = nullptr;
        EngineDisplay Display; // the window's display steps, run by the answer thread
        EngineModel* Model = nullptr;
        EngineCommands* Commands = nullptr;
        const AnswerDispatch* Dispatch = nullptr; // engineDispatch() when not set
        int UnitCode = 0;                         // captured when the diagnosis starts
        LinkOwner Owner;                          // the link, held for the whole diagnosis
        PendingRequests* Pending = nullptr;       // the window's clicks the passes take
        ReleaseLedger* Releases = nullptr;        // the program's releases (none: the thread's own)
    };

    explicit ECU_Thread(Setup setup);
    ~ECU_Thread() override;

    static uint8_t targetAddress(int unitCode);

    int64_t CycleTimeMs = 0;

    // Statistics for tests and the long run.
    uint64_t passes() const { return passes_.load(); }
    // The user's stop: at once, or once the requests he clicked have gone out in a pass (DeferredStop).
    void stopAfterClicks();

  protected:
    void execute() override;

  private:
    enum class Pace { Alone, Accumulate, Close };
    using Flow = LinkSupervisor::Flow;

    Setup setup_;
    LinkSupervisor link_;
    std::unique_ptr<ECUAnswerCheck> answerThread_;
    std::optional<SeedKey::Entry> keyEntry_;
    std::atomic<uint64_t> passes_{0};
    bool endRequested_ = false;
    DeferredStop deferredStop_;
    // The identification answers the answer thread took since the last identification began.
    std::mutex identityLock_;
    std::string identity_;

    bool ConnectToUnit();
    void onLinkLost();
    void ReadIdentification();
    void identifyUnit();
    void runPass();
    Flow SecurityAccess();
    void TimingChange();
    void SecretExchange(int n, int secretFrom);
    void pageSection(int page);
    void page0();
    void page1();
    void page2();
    void page3();
    void page4();
    void page5();
    void readMemoryBlocks();
    void runCommand(int code);
    void ProcessActuatorRequests();
    void sendActuatorOrder(const ActuatorOrder& order);
    void releaseIfPending();
    void handBackDriven();
    void sendActuatorRequest(const std::vector<uint8_t>& request,
                             const std::optional<std::vector<uint8_t>>& handBack = std::nullopt);
    void EndDiagnosis();

    // The exchange step; the caller has filled RequestBody (or passes the body).
    bool Exchange(int n, Pace pace, bool closing = false);
    bool SendEcuRequest(std::initializer_list<uint8_t> body);
    bool SendEcuRequest(std::span<const uint8_t> body);
    bool ReadLocalIdPaced(uint8_t lid, int accumulate);
    void readLiveRecords(int accumulateFirst);
    bool ReadMemoryPaced(uint8_t block, int accumulate);
    void showPacing(int64_t shownMs);

    void postWarning(const char* text);
    void showBox(const char* caption, const char* text);
    void startAnswerThread();
    void stopAnswerThread();
};
