#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// Profile of the Bosch M7.9.7, Itelma M73 and M74 classic units (codes 5, 6, 13, 34): slots 0..59 for the
// M7.9.7 E2 (code 5), 0..68 for the others.
namespace m797profile {
bool covers(int code);
void apply(int code, const std::string& programDir, EngineProfileState& state, EngineData& data);
} // namespace m797profile
