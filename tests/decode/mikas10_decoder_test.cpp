/*
 * Sends three kinds of records to Mikas10Decoder and compares the resulting texts under different
 * unit codes. Record 01 has a common part followed by a tail laid out by code, and its speed and
 * idle flag choose the limits to check. Record E0 adds values in slots that also depend on the
 * code. Record F0, run here with page 4, fills the misfire and knock stores as an upper and a
 * lower table and leaves the parameter step unset.
 */
#include "DecodeFixture.h"
#include "decode/AnswerDispatch.h"
#include "decode/Mikas10Decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Bytes = ByteMap;

// Codes 29 and 43 are expected to give the same main record texts, while 44 has its own tail.
constexpr int kMikas103 = 29;
constexpr int kMikas103Zaz = 43;
constexpr int kMikas76 = 44;

AnswerPayload frame(uint8_t lid, size_t length, const Bytes& bytes)
{
    return recordFrame(lid, length, bytes);
}

// A full main record: 800 rpm, air flow raw 100, idle flag, coolant 83 °C, every later field set.
Bytes mainRecord()
{
    // Speed is the pair 18 and 19 as it stands, 0x0320 = 800, and coolant is byte 30 minus 40, so
    // 0x7B, which is 123, gives 83.
    return {{14, 0x02}, {16, 0x08}, {18, 0x03}, {19, 0x20}, {20, 0x01}, {21, 0x2C}, {22, 0xFF}, {23, 0x9C},
            {24, 0x02}, {25, 0x58}, {26, 0x00}, {27, 0x64}, {28, 0x02}, {29, 0xEE}, {30, 0x7B}, {31, 0x3C},
            {32, 0x00}, {33, 0x96}, {34, 0x00}, {35, 0x50}, {36, 0x2A}, {37, 0x8A}, {38, 0x21}, {39, 0x03},
            {40, 0x52}, {41, 0x00}, {42, 0x81}, {43, 0x00}, {44, 0x23}, {45, 0x00}, {46, 0x80}, {47, 0x00},
            {48, 0x81}, {49, 0x00}, {50, 0x82}, {51, 0x00}, {52, 0x83}};
}

constexpr size_t kMainLength = 53;

struct Mikas10Record : DecodeFixture
{
    Mikas10Record() { Mikas10Decoder::registerIn(dispatch); }

    // Which of the three engine conditions the main record passes to the tolerance check: a limit of
    // [1, 1] on the vehicle speed (0 in these records) under one condition alone alarms exactly then.
    std::array<int, 3> conditionsOf(const Bytes& record, int unit)
    {
        // Results are indexed by the condition's own value, so the three constants have to lie in
        // 0 to 2.
        std::array<int, 3> held{};
        for (int c : {ConditionIgnition, ConditionIdle, ConditionRpm3000}) {
            // Clearing the limits each time removes the one set for the previous condition, which
            // could otherwise raise the alarm again.
            data.Limits = ToleranceLimits();
            data.Limits.ToleranceFlag[29] = 1;
            data.Limits.Tolerance[static_cast<size_t>(c)][0][29] = 1;
            data.Limits.Tolerance[static_cast<size_t>(c)][1][29] = 1;
            run(frame(0x01, kMainLength, record), unit);
            held[static_cast<size_t>(c)] = data.LimitAlarm[29];
        }
        return held;
    }
};

TEST_F(Mikas10Record, MainRecordOfEachLayout)
{
    const SlotText common[] = {
        {0, "нет"},  {1, "да"},    {3, "нет"},    {11, "нет"},  {14, "да"}, {18, "нет"},
        {19, "800"}, {20, "30,0"}, {21, "-10,0"}, {22, "6,00"}, {23, "10"}, {24, "750"},
        {25, "83"},  {26, "20"},   {27, "1,5"},   {28, "8,0"},  {29, "42"}, {30, "13,8"},
    };
    // The tails split the same bytes differently. Bytes 38 to 40 are 21 03 52: code 44 shows the
    // first alone as 33 and joins the other two into 0x0352 = 850, while codes 29 and 43 join the
    // first two into 0x2103 = 8451.
    const SlotText code44[] = {{31, "33"},  {32, "850"}, {33, "0,63"}, {34, "3,5"},  {35, "128"},
                               {36, "129"}, {37, "130"}, {38, "131"},  {45, "104,2"}};
    const SlotText code29[] = {{31, "8451"}, {32, "102,50"}, {33, "12,90"}, {44, "104,2"}};

    for (int unit : {kMikas103, kMikas103Zaz, kMikas76}) {
        SCOPED_TRACE(unit);
        data = EngineData();
        const DecodeEffects fx = run(frame(0x01, kMainLength, mainRecord()), unit);
        EXPECT_TRUE(fx.has(StepShowParameters));
        expectSlots(common);
        expectSlots(unit == kMikas76 ? std::span<const SlotText>(code44) : std::span<const SlotText>(code29));
        // The other layout's slots stay untouched.
        EXPECT_EQ(v(unit == kMikas76 ? 44 : 45), "---");
        EXPECT_EQ(v(unit == kMikas76 ? 39 : 34), "---");
    }
}

TEST_F(Mikas10Record, FlagsAndSignedFields)
{
    struct Case
    {
        Bytes Set;
        SlotText Expect[3];
    };
    // Bytes a case does not list are zero. The fourth case puts 0xFF9C into two neighbouring
    // fields: slot 21 is signed and reads -100 / 10 = -10,0, while slot 20 is unsigned and reads
    // 65436 / 10 = 6543,6. In the last case the speed is zero, so slot 44 reads 0.
    const Case cases[] = {
        {{{16, 0x08}}, {{14, "да"}, {13, "нет"}, {15, "нет"}}},
        {{{16, 0x05}}, {{11, "да"}, {13, "да"}, {14, "нет"}}},
        {{{14, 0x80}, {15, 0x40}}, {{5, "да"}, {10, "да"}, {4, "нет"}}},
        {{{22, 0xFF}, {23, 0x9C}, {20, 0xFF}, {21, 0x9C}}, {{21, "-10,0"}, {20, "6543,6"}, {19, "0"}}},
        {{{30, 0x00}, {31, 0x7B}}, {{25, "-40"}, {26, "83"}, {44, "0"}}},
    };
    for (const Case& c : cases) {
        run(frame(0x01, kMainLength, c.Set), kMikas103);
        expectSlots(c.Expect);
    }
}

TEST_F(Mikas10Record, ConditionsFollowSpeedAndIdleFlag)
{
    struct Case
    {
        uint16_t Rpm;
        bool IdleFlag;
        std::array<int, 3> Held; // ignition, idle, 3000
    };
    // The pairs 2599 and 2600, and 3099 and 3100, pin the upper bounds of the idle and 3000 rpm
    // conditions as exclusive. At 800 rpm without the idle flag, or at 2600 with it, no condition
    // holds and no limit is checked.
    const Case cases[] = {
        {0, false, {1, 0, 0}},   {800, true, {0, 1, 0}},   {800, false, {0, 0, 0}},  {2599, true, {0, 1, 0}},
        {2600, true, {0, 0, 0}}, {2900, false, {0, 0, 1}}, {3099, false, {0, 0, 1}}, {3100, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The speed is split into high and low byte. Byte 36, the vehicle speed, is left out and
        // reads 0, as conditionsOf needs.
        const Bytes record = {{14, static_cast<uint8_t>(c.IdleFlag ? 0x02 : 0x00)},
                              {18, static_cast<uint8_t>(c.Rpm >> 8)},
                              {19, static_cast<uint8_t>(c.Rpm & 0xFF)}};
        EXPECT_EQ(conditionsOf(record, kMikas76), c.Held) << c.Rpm << " idle " << c.IdleFlag;
    }
}

TEST_F(Mikas10Record, SecondRecordByCode)
{
    const Bytes second = {{18, 0x27}, {19, 0x10}, {32, 0x00}, {33, 0x2D}, {34, 0x26}, {35, 0xAC}, {38, 0xFF},
                          {39, 0xF6}, {42, 0x0A}, {43, 0x14}, {44, 0x1E}, {45, 0x28}, {46, 0x00}, {47, 0x40},
                          {48, 0x03}, {49, 0x52}, {51, 0x11}, {53, 0x01}, {54, 0x02}};
    run(frame(0xE0, 55, second), kMikas103);
    // Slot 37 is unsigned, so 0xFFF6 gives 6552,6. Slots 38 to 41 are the single bytes 42 to 45
    // divided by 10.
    const SlotText code29[] = {{34, "1,00"}, {35, "45"},  {36, "0,99"}, {37, "6552,6"}, {38, "1,0"},
                               {39, "2,0"},  {40, "3,0"}, {41, "4,0"},  {42, "0,3"},    {43, "850"}};
    expectSlots(code29);
    EXPECT_EQ(v(44), "---");

    data = EngineData();
    run(frame(0xE0, 55, second), kMikas76);
    // Code 44 shares some of these fields but starts at slot 39, skips bytes 38 to 45 and ends
    // with two fields of its own, the last being 0x0102 = 258.
    const SlotText code44[] = {{39, "1,00"}, {40, "45"}, {41, "0,99"}, {42, "0,3"}, {43, "17"}, {44, "258"}};
    expectSlots(code44);
    EXPECT_EQ(v(34), "---");
}

// Unit 8 still gets the refresh step, but the record may not write into any value slot.
TEST_F(Mikas10Record, SecondRecordOfAnotherCodeOnlyRefreshes)
{
    const DecodeEffects fx = run(frame(0xE0, 55, {{18, 0x27}, {19, 0x10}}), 8);
    EXPECT_TRUE(fx.has(StepShowParameters));
    for (const std::string& text : data.ValueText)
        EXPECT_EQ(text, "---");
}

TEST_F(Mikas10Record, ExtraPageRecordOfCode29)
{
    // Only bytes that feed a checked row are set. Upper row 0 is signed, so 0xFFFE is -2.
    // Percentages use 255 as full scale: 0x80 is 128 / 255, shown as 50,2.
    Bytes extra = {{2, 0xFF},  {3, 0xFE},  {12, 0x01}, {13, 0xF4},  {65, 0x27},
                   {66, 0x10}, {75, 0xFF}, {76, 0x80}, {94, 0x00},  {95, 0x0A},
                   {96, 0xFF}, {97, 0xF6}, {98, 0x01}, {125, 0x01}, {126, 0x00}};
    const DecodeEffects fx = run(frame(0xF0, 127, extra), kMikas103, 4);
    EXPECT_TRUE(fx.has(StepMisfireGrid));
    EXPECT_TRUE(fx.has(StepKnockGrid));
    EXPECT_FALSE(fx.has(StepShowParameters));
    const auto upper = [&](int r) { return data.MisfireText[static_cast<size_t>(r)]; };
    const auto lower = [&](int r) { return data.KnockText[static_cast<size_t>(r)]; };
    EXPECT_EQ(upper(0), "-2");
    EXPECT_EQ(upper(5), "50,0");
    EXPECT_EQ(upper(33), "1,000");
    EXPECT_EQ(lower(5), "100,0");
    EXPECT_EQ(lower(6), "50,2");
    // Rows 16 and 17 treat the sign differently: row 16 shows the negated value, so raw 10 gives
    // -1,0, while row 17 keeps it, so raw -10 also gives -1,0.
    EXPECT_EQ(lower(16), "-1,0");
    EXPECT_EQ(lower(17), "-1,0");
    EXPECT_EQ(lower(18), "да");
    EXPECT_EQ(lower(32), "1,25");

    // Raw -10 in bytes 94 and 95 now has to show as 1,0. 0xFE sets every bit of byte 98 except bit
    // 0, which shows that row 18 depends on that bit alone.
    extra[94] = 0xFF;
    extra[95] = 0xF6;
    extra[98] = 0xFE;
    run(frame(0xF0, 127, extra), kMikas103, 4);
    EXPECT_EQ(lower(16), "1,0");
    EXPECT_EQ(lower(18), "нет");

    // An answer that ends after byte 41 reads zero bytes from upper row 21 on.
    run(frame(0xF0, 42, {{40, 0x01}, {41, 0x00}, {42, 0x05}}), kMikas103, 4);
    // Row 20 is the last complete pair, 0x0100 / 100 = 2,56. Byte 42 is listed but lies past the
    // length of 42, so its 5 must not reach row 21.
    EXPECT_EQ(upper(20), "2,56");
    EXPECT_EQ(upper(21), "0,00");
    EXPECT_EQ(upper(33), "0,000");
    EXPECT_EQ(lower(18), "нет");
    EXPECT_EQ(lower(5), "0,0");
    // Negating a raw zero must not leave a minus sign in the text.
    EXPECT_EQ(lower(16), "0,0");
}

// Code 44 gets both grid steps, but byte 2 must not reach the store.
TEST_F(Mikas10Record, ExtraPageRecordOfAnotherCodeOnlyRefreshesTheGrids)
{
    const DecodeEffects fx = run(frame(0xF0, 127, {{2, 0x01}}), kMikas76, 4);
    EXPECT_TRUE(fx.has(StepMisfireGrid));
    EXPECT_TRUE(fx.has(StepKnockGrid));
    EXPECT_EQ(data.MisfireText[0], "---");
}

} // namespace
