/*
 * Nothing here runs: the build stops when a row of the unit table is out of place, when engine
 * kind and family disagree, or when the lookup accepts 0 or 47, just outside 1..46.
 */
#include "link/TUnitCode.h"

namespace {

constexpr bool codesInOrder()
{
    for (size_t i = 0; i < unitcodes::kTable.size(); ++i)
        if (unitcodes::kTable[i].code != static_cast<int>(i) + 1)
            return false;
    return true;
}

constexpr bool familiesMatchKinds()
{
    for (const UnitCodeInfo& u : unitcodes::kTable)
        if ((u.kind == UnitKind::Engine) != (u.family != EngineFamily::None))
            return false;
    return true;
}

static_assert(codesInOrder(), "the table is indexed by code - 1");
static_assert(familiesMatchKinds(), "every engine code has a family, no other code has one");
static_assert(unitCodeInfo(0) == nullptr && unitCodeInfo(47) == nullptr);

} // namespace
