#pragma once

#include <cstdint>

// The K-Line address the port search wakes for a unit type: the unit's address in the table of unit codes;
// the engine units' address for 0, while no unit has been chosen.
uint8_t UnitAddressTable(int unitType);
