#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Mikas 10.3/11.3 (codes 29, 43) and Mikas 7.6 (code 44) units; code 29 has the extra page
// of misfire and knock values.
namespace mikas10profile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace mikas10profile
