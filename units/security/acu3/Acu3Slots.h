#pragma once

#include "answer/FieldTable.h"

#include <array>

// The value slots of the airbag window: per answer 61 lid the slots it writes and how. Slots 20, 27 and 51
// to 54 are never written.
inline constexpr int Acu3SlotCount = 55;
extern const std::array<FieldRecord, 8> Acu3Records;

// Where the window shows the slots: StringGrid4 rows 0 to 16, Parametr1 to Parametr4, StringGrid2 rows 0
// to 18 (slots 29 to 47 in order) and StringGrid3 rows 0 to 2 (slots 48 to 50).
inline constexpr std::array<int, 17> Acu3StatusRowSlots = {0,  1,  2,  4,  5,  6,  7,  8, 9,
                                                           10, 11, 12, 13, 14, 15, 22, 28};
inline constexpr std::array<int, 4> Acu3ResistanceSlots = {24, 25, 23, 26};
inline constexpr int Acu3FirstPassportSlot = 29;
inline constexpr int Acu3FirstVehicleSlot = 48;
