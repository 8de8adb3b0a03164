#pragma once

#include <array>
#include <cstdint>

// How an answer byte becomes the text of a ValueText entry of the Kalina Norma window.
enum class EPNormaForm : uint8_t {
    Decimal,    // the byte in decimal
    Tenth,      // the byte times 0.1, one decimal
    Volts,      // the byte times 0.08, one decimal
    YesNo,      // "да" for a set bit, "нет" for a clear one
    OnOff,      // "вкл." for a set bit, "выкл." for a clear one
    OffOn,      // "выкл." for a set bit, "вкл." for a clear one
    ClosedOpen, // "закр." for a set bit, "откр." for a clear one
    Text,       // seven bytes as Windows-1251 text, up to the first zero byte
};

struct EPNormaEntry
{
    uint8_t Slot; // the ValueText entry
    uint8_t Sid;  // response service identifier of the answer
    uint8_t Lid;  // its local identifier or routine number
    uint8_t Byte; // payload byte (byte 0 is the service identifier)
    EPNormaForm Form;
    uint8_t Bit = 0;
};

inline constexpr int EPNormaEntryCount = 50; // entries 42 to 49 are never written
extern const std::array<EPNormaEntry, 42> EPNormaEntryTable;

// Where the window shows the entries. Page 0: StringGrid4 rows 0 to 7, StringGrid2 rows 0 to 10,
// StringGrid5 rows 0 to 15, Parametr1 to Parametr4; page 1: StringGrid3 rows 0 to 2.
inline constexpr std::array<int, 8> EPNormaStringGrid4Entries = {41, 6, 7, 8, 9, 10, 11, 12};
inline constexpr std::array<int, 11> EPNormaStringGrid2Entries = {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
inline constexpr std::array<int, 16> EPNormaStringGrid5Entries = {0,  1,  2,  3,  4,  5,  13, 14,
                                                                  15, 16, 17, 18, 19, 20, 21, 22};
inline constexpr std::array<int, 4> EPNormaParametrEntries = {37, 36, 24, 23};
inline constexpr std::array<int, 3> EPNormaStringGrid3Entries = {38, 39, 40};
