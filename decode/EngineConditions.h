#pragma once

#include "answer/DecodeEffects.h"
#include "decode/EngineModel.h"

#include <optional>
#include <string_view>

// The three engine states under which tolerances are checked; a flag counts only when it is 1.
struct EngineConditions
{
    int Ignition = 0; // engine at rest, ignition on
    int Idle = 0;
    int Rpm3000 = 0;
    bool operator==(const EngineConditions&) const = default;

    // The usual rule: ignition at speed 0; idle below 2600 with the idle word; 3000 from 2900 up to below
    // 3100. A speed text that is no number (nothing decoded yet) gives no condition at all.
    static EngineConditions fromSpeed(std::string_view speedText, bool idleState);
    // The rule of units that report their own idle set point: idle within 60 rpm of it (bounds included),
    // ignition and 3000 as above. No condition unless both texts are numbers.
    static EngineConditions fromSetPoint(std::string_view speedText, std::string_view setPointText);
    // The speed a value text holds, or nothing when it is not a number.
    static std::optional<double> speedOf(std::string_view speedText);
};

// Marks in LimitAlarm every checked parameter (0..99) outside its tolerance for the active conditions.
// Later conditions overwrite earlier ones: idle, then 3000, then ignition.
void checkParameterLimits(EngineData& data, const EngineConditions& conditions);

// The closing steps of a live-data record: the tolerance check, then the value pages' refresh.
void finishLiveRecord(EngineData& data, DecodeEffects& effects, const EngineConditions& conditions);
