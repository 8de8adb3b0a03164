/*
 * Picks the range and width of an actuator's value from the unit code and the identifier.
 */
#include "frame/ActuatorValueForm.h"

#include "link/TUnitCode.h"

namespace ActuatorRequests {

bool wordUnit(int unitCode)
{
    return unitCode == ucMikas103 || unitCode == ucMikas103Zaz || unitCode == ucMikas76;
}

bool mixtureTrim(uint8_t id)
{
    return id == 0x61 || id == 0x63;
}

ValueForm valueForm(int unitCode, uint8_t id)
{
    constexpr ValueForm word{-32768, 65535, true};
    // Tested first: 0x61 on a one-byte unit would otherwise fall through to 0..255.
    if (mixtureTrim(id))
        return wordUnit(unitCode) ? word : ValueForm{-128, 127, false};
    if (id == 0x31 || id == 0x70 || !wordUnit(unitCode))
        return ValueForm{};
    return word;
}

} // namespace ActuatorRequests
