#pragma once

#include "engine/PollingHost.h"
#include "engine/decode/EngineDisplay.h"

// What the engine polling thread asks of its window besides the common steps: the display steps its
// answer thread runs.
class EngineThreadHost : public PollingHost
{
  public:
    virtual EngineDisplay answerDisplay() = 0;
};
