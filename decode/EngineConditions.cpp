/*
 * Works out from decoded value texts which engine states hold and marks the parameters outside
 * their tolerance in those states. A live record ends in finishLiveRecord, which runs the check
 * before it asks for the refresh, so the pages show the new alarms. The states can overlap and
 * write the same LimitAlarm entries, which makes their order matter.
 */
#include "decode/EngineConditions.h"

#include "platform/NumberText.h"

#include <cmath>

std::optional<double> EngineConditions::speedOf(std::string_view speedText)
{
    return NumberText::parse(speedText);
}

namespace {

EngineConditions withIdle(double speed, bool idle)
{
    EngineConditions c;
    c.Ignition = speed == 0.0 ? 1 : 0;
    c.Idle = idle ? 1 : 0;
    c.Rpm3000 = (speed >= 2900.0 && speed < 3100.0) ? 1 : 0;
    return c;
}

} // namespace

EngineConditions EngineConditions::fromSpeed(std::string_view speedText, bool idleState)
{
    const std::optional<double> speed = speedOf(speedText);
    if (!speed)
        return {};
    // At speed 0 with idleState set, Ignition and Idle are both 1; where ignition is checked last,
    // its limits then decide.
    return withIdle(*speed, *speed < 2600.0 && idleState);
}

EngineConditions EngineConditions::fromSetPoint(std::string_view speedText, std::string_view setPointText)
{
    const std::optional<double> speed = speedOf(speedText);
    const std::optional<double> setPoint = speedOf(setPointText);
    if (!speed || !setPoint)
        return {};
    // A set point of 850 accepts speeds from 790 to 910.
    return withIdle(*speed, *speed >= *setPoint - 60.0 && *speed <= *setPoint + 60.0);
}

namespace {

void applyCondition(EngineData& data, int condition)
{
    const auto& bounds = data.Limits.Tolerance[static_cast<size_t>(condition)];
    for (int k = 0; k < enginemodel::kCheckedParams; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (data.Limits.ToleranceFlag[i] != 1)
            continue;
        const float lo = bounds[0][i];
        const float hi = bounds[1][i];
        // A NaN limit means no check, and it also clears an alarm that an earlier condition set
        // for this parameter.
        if (std::isnan(lo) || std::isnan(hi)) {
            data.LimitAlarm[i] = 0;
            continue;
        }
        const float v = static_cast<float>(NumberText::read(data.ValueText[i]));
        data.LimitAlarm[i] = (v < lo || v > hi) ? 1 : 0;
    }
}

} // namespace

void checkParameterLimits(EngineData& data, const EngineConditions& conditions)
{
    // Cleared first, so a parameter without a flag or an active condition doesn't keep its alarm
    // from the previous record.
    data.LimitAlarm.fill(0);
    if (conditions.Idle == 1)
        applyCondition(data, ConditionIdle);
    if (conditions.Rpm3000 == 1)
        applyCondition(data, ConditionRpm3000);
    if (conditions.Ignition == 1)
        applyCondition(data, ConditionIgnition);
}

void finishLiveRecord(EngineData& data, DecodeEffects& effects, const EngineConditions& conditions)
{
    checkParameterLimits(data, conditions);
    effects.show(StepShowParameters);
}
