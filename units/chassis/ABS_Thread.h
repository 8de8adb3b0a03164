#pragma once

#include "units/chassis/AbsCommands.h"
#include "units/frame/UnitPollingThread.h"

#include <cstdint>
#include <functional>
#include <set>

// The polling thread of the ABS units (codes 35 to 39): the diagnostic session and the identification once
// connected (the session again after each reconnection), then by page the live data with the coding write
// and the output control, or the trouble codes with clearing and reset. Every output it switched on goes
// back to the unit when the lock, the output or the page changes, and before the session ends.
class ABS_Thread : public UnitPollingThread
{
  public:
    // The unit's K-Line address.
    static uint8_t addressOf(int unitCode);

    ABS_Thread(Setup setup, AbsCommands& commands, int unitCode);
    ~ABS_Thread() override;

    // Runs on the worker once connected; the window enables what needs a connected unit.
    std::function<void()> OnConnected;

  protected:
    void startRequests() override;
    void pass(int page) override;
    void endRequests() override;

  private:
    AbsCommands& commands_;
    const int unitCode_;
    std::set<int> outputsOn_; // items switched on and not switched off or released since
    bool sessionLost_ = false;  // the link was restored: the session is opened again

    void openSession();
    void livePage();
    void codesPage();
    void outputCommand();
    void releaseOutputs(bool closing);
    void writeGroupData();
    void writeCoding(uint32_t command);
    void cyclicReads();
};
