#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Bosch ME17.9.7 of the GAZ and UAZ cars (code 33).
namespace me1797gazprofile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace me1797gazprofile
