#pragma once

#include "link/TUnitCode.h"
#include "units/chassis/power_steering/EMURPollingThread.h"

// The polling thread of the Mando power-steering unit: its two identifications once, then by page the
// status record or the trouble codes with clearing.
class EMUR2Thread : public EMURPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucEmurMando);

    using EMURPollingThread::EMURPollingThread;
    ~EMUR2Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;
};
