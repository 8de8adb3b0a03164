#pragma once

#include "sim/SimOptions.h"
#include "tests/support/UnitWindowList.h"
#include "units/chassis/abs/AbsProcedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The tables over the ABS procedures: every window of the shared unit list whose buttons open the bleeding
// (BitBtn1) and the filling (BitBtn2) dialog, each dialog, with both adapters.
struct AbsProcedureCase
{
    const UnitWindowEntry* window;
    int mode; // AbsProcedure::kBleeding or kFilling
    SimMode adapter;
};

inline void PrintTo(const AbsProcedureCase& c, std::ostream* os)
{
    *os << c.window->name;
}

inline std::vector<AbsProcedureCase> absProcedureCases()
{
    const auto hasButton = [](const UnitWindowEntry& w, std::string_view name) {
        const std::vector<const char*>& buttons = w.requestButtons.buttons;
        return std::any_of(buttons.begin(), buttons.end(), [name](const char* b) { return name == b; });
    };
    std::vector<AbsProcedureCase> out;
    for (const UnitWindowEntry* w : talkingUnitWindows())
        if (std::string_view(w->scenario).starts_with("abs") && hasButton(*w, "BitBtn1") &&
            hasButton(*w, "BitBtn2"))
            for (int mode : {AbsProcedure::kBleeding, AbsProcedure::kFilling})
                for (SimMode adapter : {SimMode::KLine, SimMode::Elm327})
                    out.push_back({w, mode, adapter});
    return out;
}

inline std::string absProcedureCaseName(const ::testing::TestParamInfo<AbsProcedureCase>& info)
{
    const AbsProcedureCase& c = info.param;
    return std::string(c.window->name) + (c.mode == AbsProcedure::kBleeding ? "_Bleeding" : "_Filling") +
           (c.adapter == SimMode::KLine ? "_KLine" : "_Elm327");
}
