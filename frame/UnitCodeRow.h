#pragma once

#include <string>

// A row of a unit window's trouble-code grid: the code in column 0, its text in column 1.
struct UnitCodeRow
{
    std::string Code;
    std::string Text;
    bool operator==(const UnitCodeRow&) const = default;
};
