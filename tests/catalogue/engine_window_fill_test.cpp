/*
 * Checks that an engine profile survives the way into the window's state. EngineSetup fills the
 * profile with label texts, fillEngineWindowState hands them over, and rebuildFromLabels parses
 * them into numbers, so the three steps must run in this order. The expected values are samples
 * from units 7 and 9.
 */
#include "catalogue/EngineSetup.h"
#include "catalogue/EngineWindowFill.h"
#include "decode/EngineWindowState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The set-up's texts read back by the window's own parser give the profile's sets and tolerances.
struct EngineWindowFill : ::testing::Test
{
    EngineProfileState profile;
    EngineData data;
    EngineWindowState window;

    void open(int code)
    {
        ASSERT_TRUE(EngineSetup::prepare(code, "/q/", 1.0f, profile, data));
        fillEngineWindowState(profile, window);
        window.rebuildFromLabels();
    }
};

TEST_F(EngineWindowFill, LabelsParseIntoTheProfilesTolerances)
{
    open(7);
    EXPECT_EQ(window.Caption.toStdString(), profile.Caption);
    EXPECT_EQ(window.IniFileName.toStdString(), "/q/INI/j51r83.ini");
    EXPECT_EQ(window.paramCount(), 35);
    EXPECT_EQ(window.ActuatorNames.size(), 10);
    EXPECT_EQ(window.ToleranceFlag[0], 1);
    EXPECT_EQ(window.ToleranceFlag[1], 0);
    // The indices are condition, then 0 for the lower and 1 for the upper limit, then parameter. A
    // limit the profile does not give is NaN, so it must be tested with isnan and not by
    // comparison.
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionIdle][0][0], 94.0f);
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionIdle][1][7], 1.24f);
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionIgnition][1][10], 14.6f);
    EXPECT_TRUE(std::isnan(window.Tolerance[ConditionIdle][0][1]));
    EXPECT_TRUE(std::isnan(window.Tolerance[ConditionRpm3000][0][3]));
    // Element 0 of a set is its length: 7 parameters, the first of them number 18.
    EXPECT_EQ(window.ListSets[0][0], 7);
    EXPECT_EQ(window.ListSets[0][1], 18);
    EXPECT_EQ(window.GraphSets[8][1], 1);
    EXPECT_EQ(window.StringGrid9Rows.size(), 13);
    EXPECT_EQ(window.PlotAxisY, 3);
    EXPECT_EQ(window.PlotAxisX, 8);
}

TEST_F(EngineWindowFill, Code9HasLimitsAt3000Rpm)
{
    open(9);
    EXPECT_EQ(window.paramCount(), 39);
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionRpm3000][0][3], 2900.0f);
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionRpm3000][1][15], 4.0f);
    EXPECT_FLOAT_EQ(window.Tolerance[ConditionIdle][0][35], -20.0f);
    EXPECT_EQ(window.ToleranceFlag[36], 1);
    EXPECT_TRUE(window.TabSheet5Visible);
}

} // namespace
