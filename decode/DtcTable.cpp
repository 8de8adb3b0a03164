/*
 * Finds what a trouble code means in two steps: dtcTableForUnit picks the table by unit code, then
 * findDtc searches it by the code's two bytes. For a unit in neither group the table is empty and
 * the search ends in null.
 */
#include "decode/DtcTable.h"

#include <algorithm>

namespace {

constexpr UnitCodeSet kGroup1Units{ucBoschM154R83, ucBoschM154E2,   ucJanuary51R83, ucJanuary51E2,
                                   ucJanuary72E2,  ucItelmaVS51R83, ucItelmaVS51E2};
constexpr UnitCodeSet kGroup2Units{
    ucBoschMP70E2,    ucBoschMP70E3, ucBoschM797E2, ucBoschM797E3, ucBoschME1797, ucItelmaM73E3,
    ucItelmaM74,      ucItelmaM75,   ucMikas103,    ucMikas11E2,   ucMikas11MT,   ucMikas11ET,
    ucBoschME1797Gaz, ucItelmaM74K,  ucMikas12,     ucMikas103Zaz, ucMikas76};

} // namespace

std::optional<std::string_view> DtcEntry::descriptionFor(int unitCode) const
{
    // The variant is tested first, so for its units it wins even when the entry has a usual
    // description.
    if (variant.units.contains(unitCode))
        return variant.description;
    if (description.empty())
        return std::nullopt;
    return description;
}

std::span<const DtcEntry> dtcTableForUnit(int unitCode)
{
    if (kGroup1Units.contains(unitCode))
        return DtcTable1;
    if (kGroup2Units.contains(unitCode))
        return DtcTable2;
    return {};
}

const DtcEntry* findDtc(std::span<const DtcEntry> table, uint8_t high, uint8_t low)
{
    // A linear search: with duplicate codes the first entry counts. The returned pointer refers
    // into the table's own storage.
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const DtcEntry& e) { return e.high == high && e.low == low; });
    return it == table.end() ? nullptr : &*it;
}
