#pragma once

#include "answer/FieldTable.h"

#include <array>

// The ValueText entries of the Kalina Norma window: per answer (service, identifier) the entries it
// writes and how.
inline constexpr int EPNormaEntryCount = 50; // entries 42 to 49 are never written
extern const std::array<FieldRecord, 5> EPNormaRecords;
// The controller's identification in 5A 80: text of up to 7 bytes from p[2].
inline constexpr uint16_t EPNormaIdentificationAt = 2;
inline constexpr int EPNormaIdentificationLength = 7;

// Where the window shows the entries. Page 0: StringGrid4 rows 0 to 7, StringGrid2 rows 0 to 10,
// StringGrid5 rows 0 to 15, Parametr1 to Parametr4; page 1: StringGrid3 rows 0 to 2.
inline constexpr std::array<int, 8> EPNormaStringGrid4Entries = {41, 6, 7, 8, 9, 10, 11, 12};
inline constexpr std::array<int, 11> EPNormaStringGrid2Entries = {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
inline constexpr std::array<int, 16> EPNormaStringGrid5Entries = {0,  1,  2,  3,  4,  5,  13, 14,
                                                                  15, 16, 17, 18, 19, 20, 21, 22};
inline constexpr std::array<int, 4> EPNormaParametrEntries = {37, 36, 24, 23};
inline constexpr std::array<int, 3> EPNormaStringGrid3Entries = {38, 39, 40};
