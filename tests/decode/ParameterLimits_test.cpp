/*
 * Checks the marking of engine values outside their tolerance and the choice of engine conditions
 * from the speed text. The fixture stores a lower and an upper bound per condition and parameter,
 * the tests put display texts into ValueText, and the check leaves 1 or 0 in LimitAlarm. Marks
 * stay in the same data between checks, so some tests preset them or check twice.
 */
#include "answer/DecodeTexts.h"
#include "decode/EngineConditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN marks a missing bound. It compares unequal even to itself, so it has to be detected with an
// explicit NaN test.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

struct Limits : ::testing::Test
{
    EngineData data;

    // The middle index selects the lower (0) or upper (1) bound. The flag belongs to the
    // parameter, not the condition, so the last call for k decides it for every condition.
    void limit(int condition, int k, float lo, float hi, bool checked = true)
    {
        data.Limits.Tolerance[condition][0][k] = lo;
        data.Limits.Tolerance[condition][1][k] = hi;
        data.Limits.ToleranceFlag[k] = checked ? 1 : 0;
    }
    int alarm(int k) const { return data.LimitAlarm[static_cast<size_t>(k)]; }
    void check(int ignition, int idle, int rpm3000) { checkParameterLimits(data, {ignition, idle, rpm3000}); }
};

TEST_F(Limits, NoActiveConditionClearsEveryMark)
{
    limit(ConditionIdle, 0, 10, 20);
    data.ValueText[0] = "50";
    data.LimitAlarm.fill(1);
    check(0, 0, 0);
    for (int v : data.LimitAlarm)
        ASSERT_EQ(v, 0);
    // Only the value 1 activates a condition.
    check(0, 2, 0);
    EXPECT_EQ(alarm(0), 0);
}

TEST_F(Limits, BoundsAreInclusiveAndReadWithTheDecimalComma)
{
    limit(ConditionIdle, 3, 12.8f, 14.5f);
    struct Case
    {
        const char* text;
        int marked;
    };
    // The bounds are floats, and 12.8f lies slightly above 12.8: a text compared as a double would
    // mark "12,8" although it equals the bound.
    for (Case c : {Case{"12,8", 0}, Case{"14,5", 0}, Case{"12,7", 1}, Case{"14,6", 1}, Case{"13", 0},
                   Case{"-13", 1}, Case{"1,3E1", 0}}) {
        data.ValueText[3] = c.text;
        check(0, 1, 0);
        EXPECT_EQ(alarm(3), c.marked) << c.text;
    }
}

TEST_F(Limits, WordsCountAsOneOrZero)
{
    using namespace decodetexts;
    // With both bounds at 1, a text that reads as 0 is marked, so the mark reveals the number
    // behind each word.
    limit(ConditionIdle, 1, 1, 1); // must read 1
    struct Case
    {
        const char* text;
        int marked;
    };
    for (Case c :
         {Case{kYes, 0}, Case{kPresent, 0}, Case{kOn, 0}, Case{kStop, 0}, Case{kMain, 0}, Case{kNo, 1},
          Case{kOff, 1}, Case{"---", 1}, Case{kAlternate, 1}, Case{"1", 0}, Case{"", 1}}) {
        data.ValueText[1] = c.text;
        check(0, 1, 0);
        EXPECT_EQ(alarm(1), c.marked) << c.text;
    }
}

TEST_F(Limits, CapitalWordIsNotAWordAndGarbageDoesNotStopTheCheck)
{
    limit(ConditionIdle, 1, 1, 1);
    limit(ConditionIdle, 2, 5, 6);
    data.ValueText[1] = "\xD0\x94\xD0\x90"; // the yes-word in capitals
    // The value after the unreadable one lies within 5 to 6, so its clear mark goes with a check
    // that carried on.
    data.ValueText[2] = "5";
    check(0, 1, 0);
    EXPECT_EQ(alarm(1), 1);
    EXPECT_EQ(alarm(2), 0);
}

TEST_F(Limits, OneMissingBoundMeansNoCheck)
{
    limit(ConditionIdle, 4, kNone, 10);
    limit(ConditionIdle, 5, 0, kNone);
    data.ValueText[4] = "1000";
    data.ValueText[5] = "-1000";
    // Preset marks show that a parameter with one bound is cleared, not skipped.
    data.LimitAlarm[4] = data.LimitAlarm[5] = 1;
    check(0, 1, 0);
    EXPECT_EQ(alarm(4), 0);
    EXPECT_EQ(alarm(5), 0);
}

TEST_F(Limits, SwitchedOffParameterIsClearedOnTheNextCheck)
{
    limit(ConditionIdle, 6, 0, 1);
    data.ValueText[6] = "5";
    check(0, 1, 0);
    EXPECT_EQ(alarm(6), 1);
    data.Limits.ToleranceFlag[6] = 0;
    check(0, 1, 0);
    EXPECT_EQ(alarm(6), 0);
}

TEST_F(Limits, LaterConditionsOverwriteEarlierOnes)
{
    limit(ConditionIdle, 7, 0, 1);      // idle marks 5
    limit(ConditionIgnition, 7, 0, 10); // ignition accepts it
    limit(ConditionRpm3000, 8, 0, 1);   // 3000 marks 5
    limit(ConditionIgnition, 8, kNone, kNone);
    data.ValueText[7] = data.ValueText[8] = "5";
    check(0, 1, 0);
    EXPECT_EQ(alarm(7), 1);
    // Idle marks 5 against 0 to 1, then ignition accepts it within 0 to 10: the last active
    // condition decides.
    check(1, 1, 0);
    EXPECT_EQ(alarm(7), 0);
    check(0, 0, 1);
    EXPECT_EQ(alarm(8), 1);
    check(1, 0, 1);
    EXPECT_EQ(alarm(8), 0); // no ignition bounds: unmarked
}

TEST_F(Limits, NoValueYetCountsAsZero)
{
    limit(ConditionIgnition, 9, 1, 2);
    check(1, 0, 0);
    EXPECT_EQ(alarm(9), 1);
}

TEST_F(Limits, OnlyTheFirstHundredParametersAreChecked)
{
    limit(ConditionIdle, 99, 0, 1);
    // Slots 100 and 150 get the same bounds and text as 99, so only the index explains their
    // missing mark.
    limit(ConditionIdle, 100, 0, 1);
    limit(ConditionIdle, 150, 0, 1);
    data.ValueText[99] = data.ValueText[100] = data.ValueText[150] = "5";
    check(0, 1, 0);
    EXPECT_EQ(alarm(99), 1);
    EXPECT_EQ(alarm(100), 0);
    EXPECT_EQ(alarm(150), 0);
}

TEST(EngineConditions, FromSpeed)
{
    struct Case
    {
        const char* speed;
        bool idleWord;
        EngineConditions expected;
    };
    // Each range includes its lower end and excludes its upper: 2599 is still idle and 2600 is
    // not, while 2900 to 3099 counts as 3000.
    const Case cases[] = {
        {"0", true, {1, 1, 0}}, // both apply; the ignition bounds win in the check
        {"0", false, {1, 0, 0}},    {"800", true, {0, 1, 0}},
        {"2599", true, {0, 1, 0}},  {"2600", true, {0, 0, 0}},
        {"2899", false, {0, 0, 0}}, {"2900", false, {0, 0, 1}},
        {"3099", false, {0, 0, 1}}, {"3100", false, {0, 0, 0}},
        {"---", true, {0, 0, 0}}, // nothing decoded yet: no condition
        {"", true, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineConditions::fromSpeed(c.speed, c.idleWord), c.expected) << c.speed;
}

TEST(EngineConditions, FinishingARecordChecksThenAsksForTheRefresh)
{
    EngineData data;
    data.Limits.Tolerance[ConditionIdle][0][0] = 0;
    data.Limits.Tolerance[ConditionIdle][1][0] = 1;
    data.Limits.ToleranceFlag[0] = 1;
    data.ValueText[0] = "2";
    DecodeEffects fx;
    // The value 2 exceeds the idle bound 1, so the mark proves that the check ran.
    finishLiveRecord(data, fx, {0, 1, 0});
    EXPECT_EQ(data.LimitAlarm[0], 1);
    EXPECT_TRUE(fx.has(StepShowParameters));
}

} // namespace
