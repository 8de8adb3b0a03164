#pragma once

#include "answer/FieldTable.h"

#include <array>
#include <cstddef>

// The ValueText slots of the Priora electropackage window: per answer (service, identifier) the slots it
// writes and how.
inline constexpr int EPPrioraSlotCount = 100; // slots 52, 53 and 86 to 99 are never written
extern const std::array<FieldRecord, 3> EPPrioraRecords;
// The identification record (5A 80): its five texts end at this payload byte.
inline constexpr std::size_t EPPrioraIdentificationLength = 62;

// Where the window shows the slots. Page 0: StringGrid4, StringGrid5, Parametr1 to Parametr4; page 1:
// StringGrid2, StringGrid3; every page: StringGrid6 (row 5 shows no slot).
inline constexpr std::array<int, 14> EPPrioraStringGrid4Slots = {40, 41, 42, 43, 44, 45, 46,
                                                                 47, 48, 49, 50, 51, 54, 55};
inline constexpr std::array<int, 18> EPPrioraStringGrid5Slots = {58, 59, 60, 61, 62, 63, 64, 65, 67,
                                                                 68, 69, 70, 71, 72, 73, 74, 75, 76};
inline constexpr std::array<int, 4> EPPrioraParametrSlots = {66, 77, 78, 79};
inline constexpr std::array<int, 24> EPPrioraStringGrid2Slots = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 56, 57};
inline constexpr std::array<int, 4> EPPrioraStringGrid3Slots = {24, 25, 26, 27};
inline constexpr int EPPrioraNoSlot = -1;
inline constexpr std::array<int, 7> EPPrioraStringGrid6Slots = {80, 81, 82, 83, 84, EPPrioraNoSlot, 85};
