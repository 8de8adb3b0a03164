#pragma once

#include <array>
#include <cstdint>

// How answer bytes become the text of a ValueText slot of the Priora electropackage window. Bit forms give
// the first text for a set bit, the second for a clear one; motion forms read two neighbouring bits.
enum class EPPrioraForm : uint8_t {
    OnOff,          // "вкл." / "выкл."
    OnShortOff,     // "вкл" / "выкл."
    OpenClosed,     // "откр." / "закр."
    YesNo,          // "да" / "нет"
    LockedUnlocked, // "заблок." / "разблок."
    MoreLess,       // "больше" / "меньше"
    DownUp,         // bit "вниз", else the next bit "вверх", else "стоп"
    UpDown,         // bit "вверх", else the next bit "вниз", else "стоп"
    Decimal,        // the byte in decimal
    Volts,          // the byte times 0.05 plus 5.2, one decimal
    Hex16,          // two bytes as four hexadecimal digits, the first byte first
    Text,           // Width bytes as Windows-1251 text, up to the first zero byte
};

struct EPPrioraSlot
{
    uint8_t Slot;
    uint8_t Sid;  // response service identifier of the answer
    uint8_t Lid;  // its record identifier
    uint8_t Byte; // payload byte (byte 0 is the service identifier)
    EPPrioraForm Form;
    uint8_t Bit = 0; // bit forms: the bit; Text: the field's width
};

inline constexpr int EPPrioraSlotCount = 100; // slots 52, 53 and 86 to 99 are never written
extern const std::array<EPPrioraSlot, 84> EPPrioraSlotTable;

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
