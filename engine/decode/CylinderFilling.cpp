/*
 * Scales the word to mg per hour and divides by rpm × 120 fillings; word 96 at 800 rpm gives 100
 * mg.
 */
#include "engine/decode/CylinderFilling.h"

#include "platform/NumberText.h"

namespace CylinderFilling {

std::string text(double airFlowWord, double rpm)
{
    if (rpm == 0.0)
        return "0";
    return NumberText::fixed((airFlowWord * 0.1 * 1000000.0) / (rpm * 120.0), 5, 1);
}

} // namespace CylinderFilling
