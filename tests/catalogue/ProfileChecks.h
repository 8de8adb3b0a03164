#pragma once

#include "catalogue/EngineSetup.h"
#include "decode/TParamScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Opening engine units by the set-up alone and reading what their profiles wrote: the newline-separated
// item texts, the entries of a label text ("a:b:c:"), and a slot's display record.
namespace profilechecks {

// The window caption and settings file a unit code gets.
struct UnitNames
{
    int Code;
    const char* Caption;
    const char* Ini;
};

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

inline int entries(const std::string& label)
{
    return static_cast<int>(std::count(label.begin(), label.end(), ':'));
}

inline std::string entry(const std::string& label, int index)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = label.find(':', start) + 1;
    return label.substr(start, label.find(':', start) - start);
}

inline void expectScale(const TParamScale& s, double min, double max, double grid, double decimals,
                        double kind)
{
    EXPECT_DOUBLE_EQ(s.Min, min);
    EXPECT_DOUBLE_EQ(s.Max, max);
    EXPECT_DOUBLE_EQ(s.GridStep, grid);
    EXPECT_DOUBLE_EQ(s.Decimals, decimals);
    EXPECT_DOUBLE_EQ(s.Kind, kind);
}

inline const std::string kProgramDir = "/opt/quillmar/";

// The engine window's set-up data, prepared for one unit code after another.
struct ProfileFixture : ::testing::Test
{
    EngineProfileState state;
    EngineData data;

    void open(int code, float scaleX = 1.0f)
    {
        ASSERT_TRUE(EngineSetup::prepare(code, kProgramDir, scaleX, state, data)) << code;
    }
    // As a window created for this code alone.
    void openAnew(int code)
    {
        state = EngineProfileState();
        data = EngineData();
        open(code);
    }
    std::string name(int slot) const { return std::string(state.ParamName[static_cast<size_t>(slot)]); }
    const TParamScale& scale(int slot) const { return state.ParamScale[static_cast<size_t>(slot)]; }
};

} // namespace profilechecks
