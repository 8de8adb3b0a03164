#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Bosch ME17.9.7, Itelma M74 and M75 units (codes 10, 14, 28) and of the M74 on CAN (27):
// one profile, a caption and settings file of each code's own.
namespace me1797profile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace me1797profile
