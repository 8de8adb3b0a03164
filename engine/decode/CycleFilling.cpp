/*
 * Divides the air mass per hour in mg by the fillings per hour, rpm × 60 × 2.
 */
#include "engine/decode/CycleFilling.h"

#include "platform/NumberText.h"

std::string cycleFillingText(double airFlowKgPerHour, double rpm)
{
    if (rpm == 0.0)
        return "0";
    return NumberText::fixed(airFlowKgPerHour * 1000000.0 / (rpm * 120.0), 5, 1);
}
