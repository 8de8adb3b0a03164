/*
 * Feeds main and additional records for four unit codes through the fixture's dispatch, where
 * Mikas11Decoder is registered, and checks the parameter texts, the limit alarms and the display
 * steps it asks for. A test builds a frame from a map of byte positions, runs it under a unit code
 * and reads the outcome from data, which keeps its content between runs. That carry-over matters,
 * because an additional record is checked under the condition set by the main record before it.
 * The last test goes through the complete engine dispatch instead.
 */
#include "DecodeFixture.h"
#include "decode/EngineDispatch.h"
#include "decode/Mikas11Decoder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr size_t kMainLength = 64;
constexpr size_t kExtraLength = 30;
constexpr int kCheckedSlot = 22; // vehicle speed, 0 in these records

struct Mikas11Record : DecodeFixture
{
    Mikas11Record() { Mikas11Decoder::registerIn(dispatch); }

    // ucMikas11E2 takes its main record under 0x01 and the other codes used here under 0x07. A
    // frame with the identifier of the other group is ignored, not decoded.
    static uint8_t mainLid(int unit) { return unit == ucMikas11E2 ? 0x01 : 0x07; }
    DecodeEffects runMain(int unit, const ByteMap& bytes, size_t length = kMainLength)
    {
        return run(recordFrame(mainLid(unit), length, bytes), unit);
    }
    DecodeEffects runExtra(int unit, const ByteMap& bytes)
    {
        return run(recordFrame(0x08, kExtraLength, bytes), unit);
    }

    // Limits of [1, 1] on the vehicle speed under one condition alone alarm exactly when that condition
    // holds.
    void limitUnder(int condition)
    {
        // A fresh ToleranceLimits drops the range set by an earlier call, so one condition at a
        // time carries it. The checked slot reads 0, which is below 1 and alarms once that
        // condition is in force.
        data.Limits = ToleranceLimits();
        data.Limits.ToleranceFlag[kCheckedSlot] = 1;
        data.Limits.Tolerance[static_cast<size_t>(condition)][0][kCheckedSlot] = 1;
        data.Limits.Tolerance[static_cast<size_t>(condition)][1][kCheckedSlot] = 1;
    }
    // Which conditions (ignition, idle, 3000) a code 30 main record passes to the tolerance check.
    std::array<int, 3> conditionsOf(const ByteMap& record)
    {
        // Indexed by the condition constants, which therefore have to stay within 0 to 2. The
        // record is decoded once per condition and each run must rewrite the alarm, or a 1 from
        // the idle pass would show under 3000 as well.
        std::array<int, 3> held{};
        for (int c : {ConditionIgnition, ConditionIdle, ConditionRpm3000}) {
            limitUnder(c);
            runMain(ucMikas11E2, record);
            held[static_cast<size_t>(c)] = data.LimitAlarm[kCheckedSlot];
        }
        return held;
    }
};

// Both arguments are raw words in half units, sent low byte first: 800 goes out as 1600 = 0x0640,
// so byte 2 is 0x40 and byte 3 is 0x06.
ByteMap words(uint16_t speedRaw, uint16_t setPointRaw)
{
    return {{2, static_cast<uint8_t>(speedRaw & 0xFF)},
            {3, static_cast<uint8_t>(speedRaw >> 8)},
            {37, static_cast<uint8_t>(setPointRaw & 0xFF)},
            {38, static_cast<uint8_t>(setPointRaw >> 8)}};
}

TEST_F(Mikas11Record, MainRecordFields)
{
    struct Case
    {
        ByteMap Bytes;
        std::vector<SlotText> Expected;
    };
    // Some rows traced: 0x0140 = 320 and 320 / 16 = 20,0; 0xFFF0 is -16 as a signed word, so -1,0;
    // 22 x 0.75 = 16,5. Slot 36 is flow over speed, 10 x 1 000 000 / (900 x 120) = 92,6, and a
    // bare 0 at zero speed. Slot 34 shows its high byte first, unlike the speed word.
    const Case cases[] = {
        {{{2, 0x40}, {3, 0x06}}, {{0, "800"}}},
        {{{22, 0x40}, {23, 0x01}}, {{0, "0"}, {10, "20,0"}, {36, "0"}}},
        {{{2, 0x08}, {3, 0x07}, {22, 0xA0}}, {{0, "900"}, {10, "10,0"}, {36, "92,6"}}},
        {{{39, 0xF0}, {40, 0xFF}}, {{21, "-1,0"}}},
        {{{53, 20}, {55, 20}}, {{29, "15"}, {30, "15,0"}}},
        {{{53, 22}, {55, 22}}, {{29, "16,5"}, {30, "16,5"}}},
        {{{52, 0x01}}, {{28, "стоп"}}},
        {{{52, 0xFE}}, {{28, "---"}}},
        {{{30, 0x01}, {31, 0xFE}, {43, 0x01}, {59, 0x01}}, {{14, "да"}, {15, "нет"}, {23, "да"}, {33, "да"}}},
        {{{4, 0x80}, {5, 0x0C}, {37, 0x48}, {38, 0x06}}, {{1, "25,0"}, {20, "804"}}},
        {{{60, 0x1A}, {61, 0x2B}, {62, 0x05}}, {{34, "1A2B"}, {35, "5"}}},
    };
    for (const Case& c : cases) {
        data = EngineData();
        const DecodeEffects fx = runMain(ucMikas11E2, c.Bytes);
        expectSlots(c.Expected);
        EXPECT_TRUE(fx.has(StepShowParameters));
    }
}

TEST_F(Mikas11Record, ChecksumFaultsAndChargeMoveUpWithTheCode)
{
    const ByteMap record = {{2, 0x08}, {3, 0x07}, {22, 0xA0}, {60, 0x1A}, {61, 0x2B}, {62, 0x03}};
    struct Case
    {
        int Unit;
        int Tail;
    };
    for (const Case c :
         {Case{ucMikas11E2, 34}, Case{ucMikas11MT, 44}, Case{ucMikas11ET, 59}, Case{ucMikas12, 59}}) {
        SCOPED_TRACE(c.Unit);
        data = EngineData();
        runMain(c.Unit, record);
        const SlotText tail[] = {{c.Tail, "1A2B"}, {c.Tail + 1, "3"}, {c.Tail + 2, "92,6"}, {0, "900"}};
        expectSlots(tail);
        // The highest tail slot is 59 + 2 = 61, so the scan covers the tail positions of all four
        // codes and catches a text written at the place of another code.
        for (int slot = 34; slot < 62; ++slot) {
            const bool tailSlot = slot >= c.Tail && slot <= c.Tail + 2;
            EXPECT_TRUE(tailSlot || v(slot) == "---") << "slot " << slot;
        }
    }
}

TEST_F(Mikas11Record, AdditionalRecordKeepsTheMainRecord)
{
    const ByteMap main = {{2, 0x08}, {3, 0x07}, {22, 0xA0}, {30, 0x01}, {34, 0x01}};
    // runExtra sends 30 bytes for every code, so bytes 18 to 29 reach ucMikas11MT too. They must
    // stay unread there, since slot 46 already holds its 92,6 from the main record.
    const ByteMap extra = {{2, 0x01},  {3, 0x01}, {10, 0x01}, {18, 0x80},
                           {24, 0x01}, {25, 7},   {28, 0x15}, {29, 9}};
    const SlotText kept[] = {{0, "900"}, {14, "да"}, {15, "нет"}, {16, "нет"}, {17, "нет"}, {18, "да"}};
    const SlotText common[] = {{34, "да"}, {35, "нет"}, {36, "нет"}, {37, "нет"}, {38, "да"}, {42, "10"}};

    runMain(ucMikas11MT, main);
    runExtra(ucMikas11MT, extra);
    expectSlots(kept);
    expectSlots(common);
    EXPECT_EQ(v(46), "92,6"); // the record ends at byte 13 for this code
    EXPECT_EQ(v(49), "---");

    for (int unit : {ucMikas11ET, ucMikas12}) {
        SCOPED_TRACE(unit);
        data = EngineData();
        runMain(unit, main);
        runExtra(unit, extra);
        expectSlots(kept);
        expectSlots(common);
        const SlotText throttle[] = {{46, "2,0"}, {49, "да"}, {50, "7"}, {53, "да"},  {54, "нет"},
                                     {55, "да"},  {57, "да"}, {58, "9"}, {61, "92,6"}};
        expectSlots(throttle);
    }
}

TEST_F(Mikas11Record, ConditionsFollowSpeedAndSetPoint)
{
    struct Case
    {
        uint16_t Rpm, SetPoint;
        std::array<int, 3> Held; // ignition, idle, 3000
    };
    // The 3000 condition accepts 2900 and 3099 but not 3100. Idle accepts both ends of the set
    // point plus or minus 60, which is 790 to 910 for 850. Zero speed means ignition.
    const Case cases[] = {
        {2900, 850, {0, 0, 1}}, {3099, 850, {0, 0, 1}}, {3100, 850, {0, 0, 0}}, {790, 850, {0, 1, 0}},
        {910, 850, {0, 1, 0}},  {789, 850, {0, 0, 0}},  {911, 850, {0, 0, 0}},  {0, 850, {1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            conditionsOf(words(static_cast<uint16_t>(c.Rpm * 2), static_cast<uint16_t>(c.SetPoint * 2))),
            c.Held)
            << c.Rpm << " set point " << c.SetPoint;
}

TEST_F(Mikas11Record, AdditionalRecordOfCode30OnlyChecksAndRefreshes)
{
    // Raw 1700 is 850 for speed and set point alike, so the main record leaves idle in force. The
    // limits are set only afterwards, so the alarm can come from nothing but the check run by the
    // additional record.
    runMain(ucMikas11E2, words(1700, 1700));
    const EngineData::ValueArray before = data.ValueText;
    limitUnder(ConditionIdle);
    const DecodeEffects fx = runExtra(ucMikas11E2, {{2, 0xFF}, {10, 0x01}, {18, 0x80}});
    EXPECT_EQ(data.ValueText, before);
    EXPECT_EQ(data.LimitAlarm[kCheckedSlot], 1);
    EXPECT_TRUE(fx.has(StepShowParameters));
}

TEST_F(Mikas11Record, MainRecordUnderTheOtherIdentifierDoesNothing)
{
    const EngineData::ValueArray before = data.ValueText;
    limitUnder(ConditionIgnition);
    // A mark in an unrelated slot that a tolerance check could wipe. The empty frame also has zero
    // speed, so decoding it would raise the ignition alarm in the checked slot.
    data.LimitAlarm[5] = 1;
    EXPECT_TRUE(run(recordFrame(0x07, kMainLength, {}), ucMikas11E2).Steps == 0u);
    EXPECT_EQ(data.ValueText, before);
    EXPECT_EQ(data.LimitAlarm[5], 1);
    EXPECT_EQ(data.LimitAlarm[kCheckedSlot], 0);
}

TEST_F(Mikas11Record, AdditionalRecordBeforeAnyMainRecordPassesNoCondition)
{
    for (int c : {ConditionIgnition, ConditionIdle, ConditionRpm3000}) {
        data = EngineData();
        limitUnder(c);
        const DecodeEffects fx = runExtra(ucMikas11MT, {{2, 0x01}});
        EXPECT_EQ(data.LimitAlarm[kCheckedSlot], 0) << c;
        EXPECT_TRUE(fx.has(StepShowParameters));
        EXPECT_EQ(v(34), "да");
    }
    // Decoding goes on: the next main record sets the conditions again.
    EXPECT_EQ(conditionsOf(words(0, 1700)), (std::array<int, 3>{1, 0, 0}));
}

TEST_F(Mikas11Record, ShortMainRecordReadsZeros)
{
    // Byte 30 lies past the 20 bytes sent, so slot 14 has to read нет. Slot 46 is 0,0 and not a
    // bare 0, because the speed is 800 and the division is carried out on zero flow.
    runMain(ucMikas11MT, {{2, 0x40}, {3, 0x06}, {30, 0x01}}, 20);
    const SlotText expected[] = {{0, "800"}, {14, "нет"}, {18, "нет"},  {20, "0"}, {21, "0,0"}, {28, "---"},
                                 {29, "0"},  {33, "нет"}, {44, "0000"}, {45, "0"}, {46, "0,0"}};
    expectSlots(expected);
}

// Through every row of the engine's dispatch: a main record under the other family member's identifier runs
// neither the check nor the parameter refresh (other rows may still redraw their own grids).
TEST_F(Mikas11Record, WrongMainRecordPassesNoRowOfTheFamily)
{
    struct Case
    {
        int Unit;
        uint8_t Lid;
    };
    for (const Case c :
         {Case{ucMikas11MT, 0x01}, Case{ucMikas11ET, 0x01}, Case{ucMikas12, 0x01}, Case{ucMikas11E2, 0x07}}) {
        SCOPED_TRACE(c.Unit);
        data = EngineData();
        // Byte 30 would turn slot 14 to да and zero speed would raise the ignition alarm, so a row
        // that decoded this frame would leave a trace.
        const EngineData::ValueArray before = data.ValueText;
        limitUnder(ConditionIgnition);
        data.LimitAlarm[5] = 1;
        ctx.UnitCode = c.Unit;
        ctx.Page = 0;
        DecodeEffects fx;
        engineDispatch().dispatch(recordFrame(c.Lid, kMainLength, {{30, 0x01}}), ctx, data, fx);
        EXPECT_EQ(data.ValueText, before);
        EXPECT_EQ(data.LimitAlarm[5], 1);
        EXPECT_EQ(data.LimitAlarm[kCheckedSlot], 0);
        EXPECT_FALSE(fx.has(StepShowParameters));
        if (c.Lid == 0x07) {
            EXPECT_EQ(fx.Steps, 0u);
        }
    }
}

} // namespace
