#pragma once

#include "frame/UnitPollingThread.h"
#include "units/chassis/abs/AbsCommands.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsRequests.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

// The identification, whose system name tells the ABS families apart: the read that names the unit.
inline constexpr std::array<uint8_t, 2> AbsIdentificationRead = {0x1A, 0x80};
inline constexpr std::array<NamingRead, 1> AbsNamingReads = {{{0, AbsIdentificationRead}}};

// The polling thread of the ABS units (codes 35 to 39): the diagnostic session and the identification once
// connected (the session again after each reconnection), then by page the live data with the coding write
// and the output control, or the trouble codes with clearing and reset. Every output it switched on goes
// back to the unit when the lock, the output or the page changes, before a procedure and before the session
// ends. While a procedure dialog is open it runs that procedure instead of the page: it owns the step (what
// "Старт" captured, the in-order count of bled circuits), and a step left for any reason (the dialog's stop,
// the end of the diagnosis, a lost link) is stopped in the unit and its result asked for once.
class ABS_Thread : public UnitPollingThread
{
  public:
    // The unit's K-Line address.
    static uint8_t addressOf(int unitCode);

    ABS_Thread(Setup setup, AbsCommands& commands, int unitCode);
    ~ABS_Thread() override;

    // Runs on the worker with what became of the procedure step, in order.
    std::function<void(const AbsProcedure::Report&)> OnProcedure;

  protected:
    void openSession() override;
    void startRequests() override;
    void pass(int page) override;
    void endRequests() override;
    void lossTaken() override;
    void linkLost() override;

  private:
    AbsCommands& commands_;
    const int unitCode_;
    std::set<int> outputsOn_; // items switched on and not switched off or released since

    void livePage();
    void codesPage();
    void outputCommand(std::optional<uint32_t> command);
    AbsRequests::Bytes releaseOf(int item) const;
    std::string_view outputName(int item) const;
    void resetOutputs();
    void writeGroupData();
    void writeCoding(uint32_t command);
    void cyclicReads();
    void releaseHeldReadouts(uint32_t session);

    // The procedures (ABS_ThreadProcedure.cpp).
    uint32_t procedureSession_ = 0; // the dialog the last procedure pass served
    uint32_t readOutsSession_ = 0;  // the last dialog whose hold on the read-outs a page pass released
    AbsProcedure::Step step_;       // the step started last
    // The routine may still run in the unit (its stop went unheard, or the link was lost meanwhile): its stop
    // goes out again first in each pass until the unit hears it, once the identification has named the unit.
    // It stays due in the program's releases until then, also after the diagnosis.
    bool routineStopDue_ = false;

    void procedurePass(int mode);
    void enterProcedure();
    void startStep(const AbsProcedure::Step& step);
    void stopStep();
    void pollResult();
    void endStep(uint8_t q);
    void stopRoutine(bool closing);
    void sendStop(bool closing);
    bool routineRequest(const AbsProcedure::Bytes& body, bool closing);
    void clearRoutineAnswer();
    void cancelAfterReleases();
    std::optional<uint8_t> resultOfStep() const;
    bool refused();
    void stopRefusedStep();
    void writeFillStatus(uint8_t status);
    void report(AbsProcedure::Event what, std::string text = {});
    void stopRoutineAgain();
};
