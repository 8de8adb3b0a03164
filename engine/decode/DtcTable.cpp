/*
 * Picks a trouble-code table by unit code, finds an entry by its two code bytes and chooses the
 * description that suits the unit.
 */
#include "engine/decode/DtcTable.h"

#include "engine/decode/UnitList.h"

#include <algorithm>

namespace {

constexpr int kGroup1Units[] = {1, 2, 7, 8, 9, 11, 12};
constexpr int kGroup2Units[] = {3, 4, 5, 6, 10, 13, 14, 28, 29, 30, 31, 32, 33, 34, 42, 43, 44};

} // namespace

std::optional<std::string_view> DtcEntry::descriptionFor(int unitCode) const
{
    // Tested first, so the variant's units get its wording even when the entry has a general
    // description.
    if (unitIn(variant.units, unitCode))
        return variant.description;
    if (description.empty())
        return std::nullopt;
    return description;
}

std::span<const DtcEntry> dtcTableForUnit(int unitCode)
{
    if (unitIn(kGroup1Units, unitCode))
        return DtcTable1;
    if (unitIn(kGroup2Units, unitCode))
        return DtcTable2;
    // An empty table is a valid argument for findDtc, which then returns null.
    return {};
}

const DtcEntry* findDtc(std::span<const DtcEntry> table, uint8_t high, uint8_t low)
{
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const DtcEntry& e) { return e.high == high && e.low == low; });
    return it == table.end() ? nullptr : &*it;
}
