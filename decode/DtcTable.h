#pragma once

#include "link/TUnitCode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Units for which another description of a code holds than the entry's usual one.
struct DtcVariant
{
    UnitCodeSet units;
    std::string_view description;
};

// One trouble code of a unit group's table.
struct DtcEntry
{
    uint8_t high = 0;
    uint8_t low = 0;
    std::string_view text;
    // Empty when the code has no description for units outside the variant.
    std::string_view description;
    DtcVariant variant{};

    // The description that holds for the unit, or none.
    std::optional<std::string_view> descriptionFor(int unitCode) const;
};

// First unit group (M1.5.4, January 5.1/7.2, VS5.1) and second unit group (all later engine units).
extern const std::span<const DtcEntry> DtcTable1;
extern const std::span<const DtcEntry> DtcTable2;

// The table that describes the unit's codes; empty for units without one.
std::span<const DtcEntry> dtcTableForUnit(int unitCode);

// The table's entry for the code, or null.
const DtcEntry* findDtc(std::span<const DtcEntry> table, uint8_t high, uint8_t low);
