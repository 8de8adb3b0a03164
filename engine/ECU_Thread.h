#pragma once

#include "decode/AnswerDispatch.h"
#include "decode/EngineDisplay.h"
#include "decode/EngineModel.h"
#include "decode/SeedKey.h"
#include "engine/EngineCommands.h"
#include "frame/DiagnosisThread.h"
#include "frame/LinkSupervisor.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "link/LinkOwner.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ECUAnswerCheck;

// One diagnosis of the engine window, in the steps every diagnosis takes (DiagnosisThread): identification,
// then passes of the active page's requests at the request interval, the one-shot commands, security access
// and timing change. The window owns the thread; every wait ends on stop.
class ECU_Thread : public DiagnosisThread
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
        ReleaseRole Releases;                     // the program's releases, the window, an end's try
        // The items of the window's actuator lists by the identifier each drives, as they stood when the
        // diagnosis started: what an actuator left driven is called.
        std::map<uint8_t, std::string> ActuatorNames;
    };

    explicit ECU_Thread(Setup setup);
    ~ECU_Thread() override;

    static uint8_t targetAddress(int unitCode);

    int64_t CycleTimeMs = 0;

  private:
    enum class Pace { Alone, Accumulate, Close };
    using Flow = LinkSupervisor::Flow;

    Setup setup_;
    std::unique_ptr<ECUAnswerCheck> answerThread_;
    std::optional<SeedKey::Entry> keyEntry_;
    // The identification answers the answer thread took since the last identification began.
    std::mutex identityLock_;
    std::string identity_;

    static Start diagnosisStart(Setup& setup);
    void startAnswerThread() final;
    void stopAnswerThread() final;
    bool collectIdentity() final;
    std::string takeIdentity() final;
    bool waitDecoded(std::stop_token stop, int timeoutMs) final;
    void connected() final;
    void startRequests() final { ReadIdentification(); }
    void forgetShown() final;
    Flow enterPass() final;
    void runPass() final;

    void ReadIdentification();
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
                             const std::optional<std::vector<uint8_t>>& handBack = std::nullopt,
                             std::string_view name = {});
    std::string_view actuatorName(uint8_t id) const;

    // The exchange step; the caller has filled RequestBody (or passes the body).
    bool exchangePaced(int n, Pace pace);
    bool SendEcuRequest(std::initializer_list<uint8_t> body);
    bool SendEcuRequest(std::span<const uint8_t> body);
    bool ReadLocalIdPaced(uint8_t lid, int accumulate);
    void readLiveRecords(int accumulateFirst);
    bool ReadMemoryPaced(uint8_t block, int accumulate);
    void showPacing(int64_t shownMs);

    void postWarning(const char* text);
    void showBox(const char* caption, const char* text);
};
