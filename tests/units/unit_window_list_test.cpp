// The list of unit windows that the frame-wide tables draw on: every unit beside the engines and the gearbox
// once, so that a new unit fails here until it is listed, and is then tested by every one of them.
#include "link/TUnitCode.h"
#include "tests/support/UnitWindowList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

TEST(UnitWindowList, HoldsEveryUnitBesideTheEnginesOnce)
{
    const std::vector<UnitWindowEntry>& list = unitWindows();
    for (const UnitCodeInfo& unit : unitcodes::kTable) {
        if (unit.kind == UnitKind::Engine || unit.kind == UnitKind::Gearbox)
            continue;
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](const UnitWindowEntry& e) { return e.code == unit.code; }),
                  1)
            << unit.name;
    }
    std::set<std::string> names;
    for (const UnitWindowEntry& e : list) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        const UnitCodeInfo* unit = unitCodeInfo(e.code);
        ASSERT_NE(unit, nullptr) << e.name;
        EXPECT_NE(unit->kind, UnitKind::Engine) << e.name;
    }
}

// Units that answer at one address are told apart by the window's naming tables: each window lists every
// other unit of its address (by its own scenario) as a foreign unit, so that the foreign-unit table puts it
// behind the window. Windows sharing one scenario are variants of one unit and need not.
TEST(UnitWindowList, UnitsOfOneAddressListEachOtherAsForeign)
{
    const auto lists = [](const UnitWindowEntry& window, const UnitWindowEntry& other) {
        return std::any_of(window.foreignUnits.begin(), window.foreignUnits.end(),
                           [&](const ForeignUnit& u) { return std::string(u.scenario) == other.scenario; });
    };
    for (const UnitWindowEntry* window : talkingUnitWindows()) {
        EXPECT_NE(window->address, 0) << window->name;
        for (const UnitWindowEntry* other : talkingUnitWindows()) {
            if (other->address == window->address && std::string(other->scenario) != window->scenario) {
                EXPECT_TRUE(lists(*window, *other)) << window->name << " lists no " << other->scenario;
            }
        }
    }
}
