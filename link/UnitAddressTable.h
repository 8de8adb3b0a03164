#pragma once

#include <cstdint>

// The K-Line address the port search wakes for a unit type. Types the table does not name (the
// engine units, and 0 while no unit has been chosen) are woken at 0x10.
uint8_t UnitAddressTable(int unitType);
