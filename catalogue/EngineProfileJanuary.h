#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Bosch M1.5.4, January 5.1/7.2 and Itelma VS5.1 units (codes 1, 2, 7, 8, 9, 11, 12):
// R83 for 1, 7, 11; E2 for 2, 8, 9, 12, with code 9's additions.
namespace januaryprofile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace januaryprofile
