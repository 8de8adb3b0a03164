#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Mikas 11 E2 (code 30), 11 MT (31), 11 ET (32) and 12 (42) units: one list of 37 slots for
// code 30, the additional record's slots for the others, the electric throttle's for 32 and 42.
namespace mikas11profile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace mikas11profile
