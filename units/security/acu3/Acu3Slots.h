#pragma once

#include <array>
#include <cstdint>

// How an answer byte (or run of bytes) becomes the text of a value slot of the airbag window.
enum class Acu3Conversion : uint8_t {
    Decimal,        // the byte in decimal
    Hex,            // Count bytes, two upper-case hex digits each
    Text,           // Count bytes as Windows-1251 text, up to the first zero byte
    Bit,            // "да" when the byte has a bit of Mask set
    PassengerState, // the passenger airbag's state word from a bit of Mask
    Ohms,           // the byte times 0.0696, one decimal
    IsZero,         // "да" when the byte is 0
    IsFF,           // "да" when the byte is FF
    Date,           // three bytes as hex, dotted: 05.11.07
};

struct Acu3Slot
{
    uint8_t Slot;
    uint8_t Lid;   // local identifier of the 61 answer
    uint8_t Byte;  // first payload byte (byte 0 is the service identifier)
    uint8_t Count; // bytes, for Hex and Text
    Acu3Conversion Conversion;
    uint8_t Mask = 0;
};

// Slots 20, 27 and 51 to 54 are never written.
inline constexpr int Acu3SlotCount = 55;
extern const std::array<Acu3Slot, 49> Acu3SlotTable;

// Where the window shows the slots: StringGrid4 rows 0 to 16, Parametr1 to Parametr4, StringGrid2 rows 0
// to 18 (slots 29 to 47 in order) and StringGrid3 rows 0 to 2 (slots 48 to 50).
inline constexpr std::array<int, 17> Acu3StatusRowSlots = {0,  1,  2,  4,  5,  6,  7,  8, 9,
                                                           10, 11, 12, 13, 14, 15, 22, 28};
inline constexpr std::array<int, 4> Acu3ResistanceSlots = {24, 25, 23, 26};
inline constexpr int Acu3FirstPassportSlot = 29;
inline constexpr int Acu3FirstVehicleSlot = 48;
