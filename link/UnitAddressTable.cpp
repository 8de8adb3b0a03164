/*
 * Passes the unit type to the table lookup; codes outside 1..46 give 0x10.
 */
#include "link/UnitAddressTable.h"

#include "link/TUnitCode.h"

uint8_t UnitAddressTable(int unitType)
{
    return unitAddress(unitType);
}
