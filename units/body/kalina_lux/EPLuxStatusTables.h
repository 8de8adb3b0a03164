#pragma once

#include "answer/FieldTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Where the Kalina Lux answers' bits are shown: grids of the window, and the indicators over the door-module
// picture. Plain data; EPLuxAnswerCheck reads it.
enum class EPLuxGrid { StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid8 };

// Rows of one grid's value column that a record fills (slot: the row).
struct EPLuxGridRows
{
    EPLuxGrid Grid;
    std::span<const FieldRow> Rows;
};

// An indicator over the door-module picture, visible while its bit is set.
struct EPLuxIndicatorBit
{
    uint8_t Byte;
    uint8_t Bit;
    const char* Name; // the indicator's design name
};

extern const EPLuxGridRows EPLuxStatusParameterRows;                  // 61 26 on the parameter page
extern const std::array<EPLuxGridRows, 2> EPLuxStatusActuatorRows;    // 61 26 on the configuration page
extern const std::array<EPLuxIndicatorBit, 15> EPLuxStatusIndicators; // 61 26 on the configuration page
extern const EPLuxGridRows EPLuxOverheatRows;                         // 61 33 on the parameter page
extern const EPLuxGridRows EPLuxInputRows;                            // 61 34 on the configuration page
extern const EPLuxGridRows EPLuxZoneRows;                             // 61 35 on the parameter page

// Byte 3, bit 4 of 61 26: the door-module option is set and is read again.
inline constexpr uint8_t EPLuxDoorOptionByte = 3;
inline constexpr uint8_t EPLuxDoorOptionBit = 4;
// Byte 7 of 61 26: the configuration flags of rows 0 to 7.
inline constexpr uint8_t EPLuxConfigurationByte = 7;
// The status record 61 26 ends with the configuration flags.
inline constexpr std::size_t EPLuxStatusLength = EPLuxConfigurationByte + 1;

// A record of a fixed layout: its local identifier and its length in payload bytes (the service and local
// identifiers included). A shorter one holds no data.
struct EPLuxRecordLength
{
    uint8_t Lid;
    std::size_t Length;
};
extern const std::array<EPLuxRecordLength, 6> EPLuxRecordLengths;
