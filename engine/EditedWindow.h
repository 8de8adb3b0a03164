#pragma once

#include "decode/EngineWindowState.h"

#include <functional>
#include <vector>

// A diagnostic window whose sets and tolerances the editors work on: the engine window, or the gearbox
// window that shares its design. The editors act on every window given, in order.
struct EditedWindow
{
    EngineWindowState* State = nullptr;
    std::function<void()> RebuildPages;  // list page, then graph page, from the sets
    std::function<void()> PublishLimits; // hands the limits and flags to the answer thread's check
};

using EditedWindows = std::vector<EditedWindow>;
