#pragma once

#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include <array>
#include <cstdint>
#include <string>

// The unit's configuration as the editor shows it (rows 0 to 5 "да" or "нет", row 6 "люкс" or "норма") and
// as the write sends it.
namespace EPPrioraConfiguration {

inline constexpr size_t RowCount = 7;
using Rows = std::array<std::string, RowCount>;

// The editor's rows from the status slots: rows 0 to 5 from slots 58, 59, 60, 63, 64 and 65, row 6 "люкс"
// when slot 61 reads "вкл.", otherwise "норма".
Rows fromSlots(const std::array<std::string, EPPrioraSlotCount>& values);
// The slots hold a configuration the unit reported (a status read since they were last forgotten).
bool reported(const std::array<std::string, EPPrioraSlotCount>& values);

// The flags byte of the write: bits 0 to 5 for rows 0 to 5 reading "да", bit 6 for row 6 reading "норма",
// bit 7 for "люкс"; any other text (a row not read yet) sets no bit.
uint8_t flags(const Rows& rows);

} // namespace EPPrioraConfiguration
