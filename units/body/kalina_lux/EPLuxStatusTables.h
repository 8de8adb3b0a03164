#pragma once

#include "answer/DecodeTexts.h"
#include "frame/SlotTexts.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"

#include <array>
#include <cstdint>

// Where the Kalina Lux answers' bits are shown: grids of the window, and the indicators over the door-module
// picture. Plain data; EPLuxAnswerCheck reads it.
enum class EPLuxGrid { StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid8 };

// The words a bit is shown as: the first for a set bit, the second for a clear one.
namespace epluxwords {
inline constexpr BitWords YesNo{decodetexts::kYes, decodetexts::kNo};
inline constexpr BitWords NoYes{decodetexts::kNo, decodetexts::kYes};
inline constexpr BitWords ClosedOpen{epluxdecodetexts::kClosed, epluxdecodetexts::kOpen};
inline constexpr BitWords NoPresent{decodetexts::kNo, decodetexts::kPresent};
inline constexpr BitWords OnOff{decodetexts::kOn, decodetexts::kOff};
} // namespace epluxwords

// Bit Bit of payload byte Byte shown in the value column of Row.
struct EPLuxBitRow
{
    uint8_t Byte;
    uint8_t Bit;
    EPLuxGrid Grid;
    int Row;
    BitWords Words;
};

// An indicator over the door-module picture, visible while its bit is set.
struct EPLuxIndicatorBit
{
    uint8_t Byte;
    uint8_t Bit;
    const char* Name; // the indicator's design name
};

// A window lifter's row: "вниз" while its down bit is set, else "вверх" while its up bit is, else "стоп".
struct EPLuxLifterRow
{
    int Row;
    uint8_t DownBit;
    uint8_t UpBit;
};

extern const std::array<EPLuxBitRow, 3> EPLuxStatusParameterRows;     // 61 26 on the parameter page
extern const std::array<EPLuxBitRow, 12> EPLuxStatusActuatorRows;     // 61 26 on the configuration page
extern const std::array<EPLuxIndicatorBit, 15> EPLuxStatusIndicators; // 61 26 on the configuration page
extern const std::array<EPLuxBitRow, 6> EPLuxInputRows;               // 61 34 on the configuration page
extern const std::array<EPLuxLifterRow, 3> EPLuxLifterRows; // 61 34 byte 4 on the configuration page
extern const std::array<EPLuxBitRow, 10> EPLuxZoneRows;     // 61 35 on the parameter page

// Byte 3, bit 4 of 61 26: the door-module option is set and is read again.
inline constexpr uint8_t EPLuxDoorOptionByte = 3;
inline constexpr uint8_t EPLuxDoorOptionBit = 4;
// Byte 7 of 61 26: the configuration flags of rows 0 to 7.
inline constexpr uint8_t EPLuxConfigurationByte = 7;
