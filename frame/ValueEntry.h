#pragma once

#include <cstdint>
#include <string_view>

// The value-entry dialog's check and conversion: the typed number against the range of the chosen
// actuator, then the raw value the unit takes. A value the request cannot carry counts as out of range.
namespace ValueEntry {

struct Result
{
    enum Kind { Stored, Refused, NoRow };
    Kind kind = NoRow;
    int Value = 0;                 // when Stored
    const char* Message = nullptr; // the range text of the error box when Refused
};

// An engine actuator by its local identifier.
Result engine(int unitCode, uint8_t id, std::string_view text);
// A climate unit actuator by its local identifier (16, 17, 18).
Result climate(uint8_t id, std::string_view text);

// x * factor cut towards zero; a product within rounding of a whole number counts as that number,
// so that typed decimals such as 0,7 x 10 give 7.
int cutScaled(double x, double factor);

} // namespace ValueEntry
