#pragma once

#include "link/TUnitCode.h"

// Steps that drive the running program to an engine window as a user would, shared by the tools that
// walk it (pictures, the whole-program CPU run).

// Expands the open catalogue down to the unit's node and selects it; false when the catalogue is not open
// or has no such node.
bool selectCatalogueUnit(TUnitCode unit);

// The engine window is shown and its status bar says live data are coming in.
bool engineReceiving();
