#pragma once

#include <algorithm>
#include <span>

// Whether a unit code is one of a list of unit codes.
inline bool unitIn(std::span<const int> units, int unitCode)
{
    return std::find(units.begin(), units.end(), unitCode) != units.end();
}
