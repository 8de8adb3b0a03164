#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"
#include "units/body/climate/ClimateStatus.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What one answer of a climate unit asks for.
struct ClimateDecoded
{
    LinkEffects Link;
    std::optional<ClimateStatus> Status;           // a status record of the unit's variant
    std::optional<std::string> ActuatorState;      // the driven actuator's state text (Label3)
    std::optional<int> ActuatorValue;              // the state of a value-entry actuator, the steps' start
    std::vector<ClimateCell> Passport;             // passport grid rows
    std::optional<std::vector<UnitCodeRow>> Codes; // the trouble-code grid's new rows
    std::optional<std::array<std::string, 3>> Calibration; // the unit's calibration, as entries
    std::optional<std::string> OtherUnit; // what a status record says of the unit (ClimateStatus::naming)
    bool Incomplete = false;              // a record cut short of its layout: no data

    bool shows() const { return Status || ActuatorState || !Passport.empty() || Codes || Calibration; }
};

// The decoding of the climate unit's answers (the frame answers C1 and 7E itself), for the unit code the
// diagnosis started with. Plain data in, plain data out: the window applies the result on its own thread.
class SAUOAnswerCheck
{
  public:
    static ClimateDecoded decode(const AnswerPayload& payload, int unitCode);
};
