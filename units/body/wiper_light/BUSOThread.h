#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/body/wiper_light/BusoCommands.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

// The status record, of the unit's fixed length (BusoStatus::naming): the read that names the unit.
inline constexpr std::array<uint8_t, 2> BusoStatusRead = {0x21, 0x26};
inline constexpr std::array<NamingRead, 1> BusoNamingReads = {{{0, BusoStatusRead}}};

// The polling thread of the wiper and light unit: the identification once, then by page the status
// record with the actuator tests and the headlight sensitivity write, or the status record and the
// trouble codes with their clearing.
class BUSOThread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucBusoPriora);

    BUSOThread(Setup setup, BusoCommands& commands, const std::atomic<int>& activePage);
    ~BUSOThread() override;

    // Runs on the GUI thread once a sensitivity write was sent, with its level.
    std::function<void(int level)> onLevelSent;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    BusoCommands& commands_;
    const std::atomic<int>& activePage_;

    // The page is read again before each page's block: a page change may run both in one pass.
    int page() const { return activePage_.load(); }
    void parametersPage();
    void codesPage();
    void actuatorTest(int item);
    void writeLevel(int level);
};
