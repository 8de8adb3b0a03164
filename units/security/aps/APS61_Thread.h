#pragma once

#include "frame/UnitPollingThread.h"
#include "units/security/aps/Aps61AnswerCheck.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

// The polling thread of the APS-6.1 immobilizer: its identification once, with the black keys read from
// the immobilizer and then from the driver's door module, then per pass the pending output test or
// clearing and the error state.
class APS61_Thread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = Aps61AnswerCheck::Immobilizer;
    static constexpr uint8_t DoorModule = Aps61AnswerCheck::DoorModule;
    static constexpr std::array<uint8_t, 2> Sources = {Address, DoorModule};
    static constexpr int32_t ClearCodes = 5;

    // commandCode: 1 to 4 run that output test (item of ComboBox1 + 1); 5 clear the errors.
    APS61_Thread(Setup setup, std::atomic<int32_t>& commandCode);
    ~APS61_Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    std::atomic<int32_t>& commandCode_;

    bool identify();
    void endIdentification();
};
