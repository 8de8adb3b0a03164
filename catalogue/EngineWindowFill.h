#pragma once

#include "catalogue/EngineProfileState.h"

struct EngineWindowState;

// Copies what the set-up prepared into the engine window's own state: caption and settings file, names,
// scales, sets, chart modes, actuators, label texts, page and control choices and grid captions. What
// that state has no place for (check-list lines, misfire and knock grids, group visibility, drop-down
// lengths, row height) the window reads from the prepared state itself.
void fillEngineWindowState(const EngineProfileState& profile, EngineWindowState& window);
