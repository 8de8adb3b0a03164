#pragma once

#include "catalogue/EngineProfileState.h"
#include "decode/EngineModel.h"

#include <string>

// The gearbox path of the unit set-up, without the window: everything it writes into the gearbox window's
// own state and model (the engine window's are never touched).
namespace GearboxSetup {

// Prepares the kept gearbox window state and the grids of its model. programDir ends with '/'.
void prepare(const std::string& programDir, EngineProfileState& state, EngineData& data);

} // namespace GearboxSetup
