#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/body/climate/SauoCommands.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The status record: only its length tells the variants apart (they all answer at one address).
inline constexpr std::array<uint8_t, 2> ClimateStatusRead = {0x21, 0x01};
inline constexpr std::array<NamingRead, 1> ClimateNamingReads = {{{0, ClimateStatusRead}}};

// The polling thread of the climate units: the identification once, then by page the status with the
// calibration and actuator commands, or the trouble codes with clearing and reset.
class SAUO_Thread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucHeater2110Kalina); // the same for every climate code

    SAUO_Thread(Setup setup, SauoCommands& commands);
    ~SAUO_Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    SauoCommands& commands_;

    void statusPage();
    void calibration();
    void actuators();
    std::string_view actuatorName(uint8_t actuator);
    void codesPage();
};
