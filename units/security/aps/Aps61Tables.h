#pragma once

#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsListFill.h"

#include <array>
#include <cstdint>
#include <span>

// An output test of the APS-6.1 (ComboBox1, in item order): its routine request 31 Lid.
struct Aps61Output
{
    const char* Item;
    uint8_t Lid;
};

// A status byte of the answer 61 23 and how the error grid spells it out: its set bits in the table's
// order, or (STAT1) two numbers, bits 2 to 0 and bits 7 to 5, each naming a text (0 names none).
struct Aps61StatusBlock
{
    const char* Name;
    const char* Title;
    std::span<const ApsBitText> Bits;
    std::span<const char* const> LowNumber;
    std::span<const char* const> HighNumber;
};

extern const std::array<Aps61Output, 4> Aps61Outputs;
// The parameter grid: its row labels; the rows every source fills; the black keys by source.
extern const std::array<const char*, 16> Aps61ParameterRows;
extern const std::array<FieldRecord, 2> Aps61Identification;
// The black keys: rows 6 to 9 as the immobilizer sends them, four rows on as the door module does.
extern const std::array<FieldRecord, 4> Aps61Keys;
inline constexpr int Aps61DoorModuleKeyRows = 4;
// STAT0 to STAT5, bytes 2 to 7 of the answer 61 23.
extern const std::array<Aps61StatusBlock, 6> Aps61StatusBlocks;
