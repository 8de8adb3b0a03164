#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// The engine path of the unit set-up, without the window: what it writes for an engine code before,
// during (the family's profile) and after the profile.
namespace EngineSetup {

// An engine code whose family profile is built.
bool canPrepare(int code);

// Prepares the kept window state and the grids and stores of the engine model for the code. programDir
// ends with '/'; scaleX is 1024 / screen width. Returns false, writing nothing, for any code it cannot
// prepare.
bool prepare(int code, const std::string& programDir, float scaleX, EngineProfileState& state,
             EngineData& data);

} // namespace EngineSetup
