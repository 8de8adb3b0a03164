#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/security/aps/Aps6Commands.h"

#include <array>
#include <cstdint>
#include <span>

// The polling thread of the APS-6 immobilizer: its identification once, then per pass the pending output
// switch-on or clearing, the pending switch-off, the chosen input's state, the trouble codes and the
// immobilizer's state.
class APS6_Thread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucAps6);
    static constexpr std::array<uint8_t, 1> Sources = {Address};
    static constexpr int32_t ClearCodes = 9;

    // commandCode: 1 to 8 switch that output on, 9 clear the trouble codes.
    APS6_Thread(Setup setup, std::atomic<int32_t>& commandCode, Aps6Commands& commands);
    ~APS6_Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    std::atomic<int32_t>& commandCode_;
    Aps6Commands& commands_;

    void switchOnOrClear();
    void switchOffCommand();
    void inputQuery();
};
