#pragma once

#include "decode/TParamScale.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

// Building blocks of the built-in engine profiles, one data file per family.

// One parameter slot: full name, short line for the check lists and plot axes, display scale.
struct ProfileParam
{
    int Slot;
    std::string_view Name;
    std::string_view Line;
    TParamScale Scale;
};

// One item of the actuator lists and the local identifier it drives.
struct ProfileActuator
{
    std::string_view Name;
    uint8_t Id;
};

// Default tolerance texts of one slot: indication flag, then min and max for ignition, idle and 3000 rpm.
struct ProfileTolerance
{
    int Slot;
    std::string_view Flag;
    std::string_view OnMin, OnMax, HhMin, HhMax, TrMin, TrMax;
};

// A built-in parameter set: the slots in display order (the count is written in front of them).
struct SetList
{
    static constexpr int kMaxSlots = 24;
    constexpr SetList(std::initializer_list<int> values)
    {
        for (int s : values)
            if (Count < kMaxSlots)
                Slots[Count++] = s;
    }
    int Slots[kMaxSlots]{};
    int Count = 0;
};
