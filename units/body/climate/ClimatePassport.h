#pragma once

#include "answer/AnswerPayload.h"
#include "units/body/climate/ClimateStatus.h"

#include <vector>

// The passport [5A 80] of a climate unit: the rows of the passport grid it writes (column 1). A unit type
// the program does not know leaves its row as it was.
std::vector<ClimateCell> climatePassport(const AnswerPayload& payload);
