#pragma once

#include "answer/AnswerPayload.h"
#include "units/body/climate/ClimateStatus.h"

#include <optional>
#include <string>
#include <vector>

// The passport [5A 80] of a climate unit: the rows of the passport grid it writes (column 1). A unit type
// the program does not know leaves its row as it was.
std::vector<ClimateCell> climatePassport(const AnswerPayload& payload);

// What the passport says of the unit for the window of unitCode: empty for the Panasonic unit in its own
// window. Only the Panasonic unit writes out a part number of its own ("21720-..."); the others name a type
// in one byte, which does not tell the heaters and climate units of the other variants apart: in another
// variant's window their passport says nothing of the unit (none), and its status record tells it. So the
// other variants' windows name the Panasonic unit, and the Panasonic window names another unit by the part
// number its passport gives, or by the bytes of its identification where it gives none.
std::optional<std::string> climatePassportNaming(int unitCode, const AnswerPayload& payload);
