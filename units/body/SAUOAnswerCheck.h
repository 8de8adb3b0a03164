#pragma once

#include "engine/decode/AnswerPayload.h"
#include "engine/decode/DecodeEffects.h"
#include "units/body/ClimateStatus.h"

#include <optional>
#include <string>

// What one answer of a climate unit asks for.
struct ClimateDecoded
{
    LinkEffects Link;
    std::optional<ClimateStatus> Status;      // a status record of the unit's variant
    std::optional<std::string> ActuatorState; // the driven actuator's state text (Label3)
    std::optional<int> ActuatorValue;         // the state of a value-entry actuator, the steps' start

    bool shows() const { return Status || ActuatorState; }
};

// The decoding of the climate unit's answers (the frame answers C1 and 7E itself), for the unit code the
// diagnosis started with. Plain data in, plain data out: the window applies the result on its own thread.
class SAUOAnswerCheck
{
  public:
    static ClimateDecoded decode(const AnswerPayload& payload, int unitCode);
};
