#pragma once

#include "engine/UnitThreadHost.h"
#include "engine/decode/EngineDisplay.h"

// What the engine polling thread asks of its window beyond the link: the trouble-code grid and the
// display steps of the answer thread. Every function runs on the GUI thread.
class EngineThreadHost : public UnitThreadHost
{
  public:
    virtual void ClearErrorGrid() = 0;

    // The display steps the answer thread runs.
    virtual EngineDisplay answerDisplay() = 0;
};
