/*
 * Turns air flow into cylinder filling text by dividing hourly milligrams by the intake strokes
 * per hour.
 */
#include "decode/CylinderFilling.h"

#include "platform/NumberText.h"

namespace CylinderFilling {

std::string text(double airFlowWord, double rpm)
{
    return fromKgPerHour(airFlowWord * 0.1, rpm);
}

std::string fromKgPerHour(double airFlow, double rpm)
{
    if (rpm == 0.0)
        return "0";
    // 120 is 60 minutes times 2 intakes per turn: 20 kg/h at 1000 rpm gives 166.7.
    return NumberText::fixed((airFlow * 1000000.0) / (rpm * 120.0), 5, 1);
}

} // namespace CylinderFilling
