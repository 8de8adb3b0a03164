#pragma once

#include "link/TUnitCode.h"
#include "units/chassis/power_steering/EMURPollingThread.h"

// The polling thread of the power-steering units made in Kaluga and Makhachkala and by DAAZ: the status
// record and the passport once, then by page the status record, the trouble codes with clearing and reset,
// or the passport and the status record.
class EMURThread : public EMURPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucEmur);
    static constexpr uint8_t SecondAddress =
        unitSecondAddress(ucEmur); // woken when the unit is silent at Address

    using EMURPollingThread::EMURPollingThread;
    ~EMURThread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;
};
