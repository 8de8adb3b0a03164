#pragma once

#include "engine/EngineThreadHost.h"
#include "platform/WorkerThread.h"

// The CAN engine unit's diagnosis: not available over the K-Line; it opens its log, tells the user and
// ends without opening the port.
class ECUCAN_Thread : public WorkerThread
{
  public:
    explicit ECUCAN_Thread(EngineThreadHost* host) : host_(host) {}
    ~ECUCAN_Thread() override { stopAndJoin(); }

  protected:
    void execute() override;

  private:
    EngineThreadHost* host_;
};
