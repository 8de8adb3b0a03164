/*
 * Checks a decoder that unpacks one long answer into four text stores: values, ADC, misfire and
 * knock. The last three are also copied into grids, whose row counts the fixture sets before the
 * first run. Most tests send the same full record with a few bytes changed and read back the
 * affected slots, alarms or grid rows. The remaining cases cover a cut-off answer, a different
 * unit code and grids with too few rows.
 */
#include "RecordFixture.h"
#include "decode/AnswerDispatch.h"
#include "decode/ME1797GazDecoder.h"

#include <gtest/gtest.h>

namespace {

using namespace recordtest;

// Covers bytes 0 to 116; the last one holds the eight flags shown in slots 62 to 69.
constexpr size_t kRecordLength = 117;

// The full record: 800 rpm, 15 kg/h, idle flag set; unused bits (65 bits 6-7, 107 bit 6) set as well.
const Bytes kRecord = {
    {2, 0x0C},   {3, 0x80},   {4, 0x0C},   {5, 0x80},   {6, 0xFF},   {7, 0x38},   {8, 0x00},   {9, 0xB8},
    {10, 0x5A},  {11, 0x5C},  {12, 0x40},  {13, 0xF8},  {14, 0x10},  {15, 0x14},  {16, 0x0C},  {17, 0x0F},
    {18, 0xA0},  {19, 0x00},  {20, 0x96},  {21, 0x00},  {22, 0x64},  {23, 0x19},  {24, 0x00},  {25, 0x01},
    {26, 0x9A},  {27, 0x01},  {28, 0xF4},  {29, 0x04},  {30, 0x00},  {31, 0x04},  {32, 0x00},  {33, 0x02},
    {34, 0x00},  {35, 0xC0},  {36, 0x00},  {37, 0x80},  {38, 0x00},  {39, 0x0A},  {40, 0x0C},  {41, 0x80},
    {42, 0x40},  {43, 0x00},  {44, 0x32},  {45, 0x3C},  {46, 0x3E},  {47, 0x80},  {48, 0x72},  {49, 0x8C},
    {50, 0x01},  {51, 0x00},  {52, 0x03},  {53, 0xE8},  {54, 0x00},  {55, 0xC8},  {56, 0x00},  {57, 0x64},
    {60, 0x64},  {61, 0xC8},  {62, 0x80},  {63, 0x32},  {64, 0x29},  {65, 0xC5},  {66, 0x01},  {67, 0x00},
    {69, 0x02},  {73, 0x01},  {74, 0xFF},  {75, 0x03},  {77, 0x01},  {79, 0x1E},  {81, 0x04},  {85, 0x02},
    {86, 0xFC},  {87, 0x04},  {89, 0x08},  {90, 0x80},  {92, 0xFF},  {93, 0xFF},  {94, 0x33},  {95, 0x33},
    {98, 0x40},  {100, 0x20}, {102, 0x10}, {104, 0x08}, {106, 0x07}, {107, 0x4B}, {108, 0x14}, {109, 0x00},
    {110, 0x03}, {111, 0xE8}, {112, 0x40}, {113, 0x80}, {115, 0xFF}, {116, 0xA5},
};

// Builds the full record with some bytes replaced. Bytes at or past the given length are left out
// of the answer, so a length of 2 sends the header alone.
AnswerPayload record(const Bytes& changes = {}, size_t length = kRecordLength)
{
    return frame(0x01, length, changed(kRecord, changes));
}

// Speeds are byte pairs divided by 4, and slot 2 is unsigned: 0xFF38 is 65336, which gives 16334.
// Slot 7 is a signed byte: 0xF8 is -8, times 0.75 is -6,0. Slots 49 to 55 are bits 0 to 5 and 7 of
// byte 107, so 0x4B sets slots 49, 50 and 52 while its bit 6 shows nowhere.
constexpr SlotText kValueTexts[] = {
    {0, "800"},    {1, "800"},    {2, "16334"}, {3, "90,0"},  {4, "19,5"},  {5, "21,0"},  {6, "1,00"},
    {7, "-6,0"},   {8, "12,0"},   {9, "15,0"},  {10, "9,0"},  {11, "4,00"}, {12, "15"},   {13, "10"},
    {14, "2500"},  {15, "10,00"}, {16, "3,20"}, {17, "24,0"}, {18, "48,0"}, {19, "12,0"}, {20, "-50,0"},
    {21, "1,0"},   {22, "0,10"},  {23, "0,12"}, {24, "1,00"}, {25, "0,5"},  {26, "0,50"}, {27, "0,60"},
    {28, "25,0"},  {29, "нет"},   {30, "да"},   {31, "нет"},  {32, "нет"},  {33, "да"},   {34, "да"},
    {35, "да"},    {36, "нет"},   {37, "14,0"}, {38, "да"},   {39, "нет"},  {40, "да"},   {41, "нет"},
    {42, "нет"},   {43, "нет"},   {44, "-3,0"}, {45, "3,0"},  {46, "0,0"},  {47, "6,0"},  {48, "7"},
    {49, "да"},    {50, "да"},    {51, "нет"},  {52, "да"},   {53, "нет"},  {54, "нет"},  {55, "нет"},
    {56, "40"},    {57, "2,15"},  {58, "25"},   {59, "50"},   {60, "0"},    {61, "100"},  {62, "да"},
    {63, "нет"},   {64, "да"},    {65, "нет"},  {66, "нет"},  {67, "да"},   {68, "нет"},  {69, "да"},
    {70, "156,3"},
};

constexpr SlotText kAdcTexts[] = {
    {0, "14,00"}, {1, "1,250"}, {2, "3,227"}, {3, "0,645"}, {4, "0,323"},   {5, "0,000"},
    {6, "0,500"}, {7, "1,000"}, {8, "0,500"}, {9, "0,500"}, {10, "0,0100"},
};

// Entry 0 joins bytes 66 and 67, 0x0100 = 256, whereas entries 4 to 7 are the single bytes 74 to
// 77, so 0xFF in byte 74 reads 255 and does not mix with the 3 after it.
constexpr SlotText kMisfireTexts[] = {
    {0, "256"}, {1, "2"}, {2, "0"},  {3, "1"}, {4, "255"}, {5, "3"},
    {6, "0"},   {7, "1"}, {8, "30"}, {9, "4"}, {10, "0"},  {11, "2"},
};

// Entries 0 to 3 are signed bytes times 0.75, so 0xFC gives -3,0. The others are byte pairs with
// 0xFFFF at 5,00: 0x2000 is 0.625 and shows as 0,63, and 0x0800 is 0.15625 and shows as 0,16.
constexpr SlotText kKnockTexts[] = {
    {0, "-3,0"}, {1, "3,0"},  {2, "0,0"},  {3, "6,0"},  {4, "2,50"},  {5, "5,00"},
    {6, "1,00"}, {7, "0,00"}, {8, "1,25"}, {9, "0,63"}, {10, "0,31"}, {11, "0,16"},
};

struct GazRecord : RecordFixture
{
    GazRecord()
    {
        ME1797GazDecoder::registerIn(dispatch);
        data.StringGrid2.setRowCount(11);
        data.StringGrid6.setRowCount(12);
        data.StringGrid7.setRowCount(12);
    }
    // Hides the base class run to make 33 the default unit, which is why the call inside has to
    // name RecordFixture; without that it would call itself.
    DecodeEffects run(const AnswerPayload& payload, int unit = 33)
    {
        return RecordFixture::run(payload, unit);
    }
};

TEST_F(GazRecord, OneAnswerFillsEveryStoreAndGrid)
{
    const DecodeEffects fx = run(record());
    for (const SlotText& e : kValueTexts)
        EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
    EXPECT_EQ(v(71), "---");
    for (const SlotText& e : kAdcTexts) {
        EXPECT_EQ(data.AdcText[static_cast<size_t>(e.Slot)], e.Text) << "ADC " << e.Slot;
        EXPECT_EQ(data.StringGrid2.at(e.Slot), e.Text) << "ADC row " << e.Slot;
    }
    for (const SlotText& e : kMisfireTexts) {
        EXPECT_EQ(data.MisfireText[static_cast<size_t>(e.Slot)], e.Text) << "misfire " << e.Slot;
        EXPECT_EQ(data.StringGrid6.at(e.Slot), e.Text) << "misfire row " << e.Slot;
    }
    for (const SlotText& e : kKnockTexts) {
        EXPECT_EQ(data.KnockText[static_cast<size_t>(e.Slot)], e.Text) << "knock " << e.Slot;
        EXPECT_EQ(data.StringGrid7.at(e.Slot), e.Text) << "knock row " << e.Slot;
    }
    // The entry after the last decoded one in each store has to keep its placeholder.
    EXPECT_EQ(data.AdcText[11], "---");
    EXPECT_EQ(data.MisfireText[12], "---");
    EXPECT_EQ(data.KnockText[12], "---");
    // Comparing the whole mask also fails on an extra step, which separate has() checks would
    // miss.
    EXPECT_EQ(fx.Steps, unsigned{StepShowParameters | StepAdcGrid | StepMisfireGrid | StepKnockGrid});
}

TEST_F(GazRecord, FieldEdges)
{
    struct Case
    {
        Bytes Changes;
        int Slot;
        const char* Text;
    };
    // Byte 41 has an offset of one half: 0x80 / 256 + 0.5 is 1,00, and 0x00 gives 0,50. The raw
    // value 0x0004 in bytes 6 and 7 is the smallest that shows as 1 in slot 2.
    const Case cases[] = {
        {{{2, 0x00}, {3, 0x00}}, 0, "0"}, {{{2, 0x00}, {3, 0x00}}, 70, "0"}, {{{13, 0xF8}}, 7, "-6,0"},
        {{{41, 0x80}}, 24, "1,00"},       {{{41, 0x00}}, 24, "0,50"},        {{{6, 0x00}, {7, 0x04}}, 2, "1"},
    };
    for (const Case& c : cases) {
        run(record(c.Changes));
        EXPECT_EQ(v(c.Slot), c.Text) << "slot " << c.Slot;
    }
}

TEST_F(GazRecord, CountersAndAdcEdges)
{
    run(record({{64, 41}, {74, 255}, {66, 0x01}, {67, 0x00}}));
    EXPECT_EQ(data.AdcText[10], "0,0100");
    EXPECT_EQ(data.MisfireText[4], "255");
    EXPECT_EQ(data.MisfireText[0], "256");
}

// 0x43 is the record's 0x4B with bit 3 cleared. Engine speed and the limited slot both stay at
// 800, so the flag alone decides whether the idle limits apply.
TEST_F(GazRecord, IdleFollowsByte107Bit3)
{
    alarmOnlyUnder(ConditionIdle, 1); // desired idle speed, 800
    run(record());
    EXPECT_EQ(data.LimitAlarm[1], 1);
    run(record({{107, 0x43}}));
    EXPECT_EQ(v(52), "нет");
    EXPECT_EQ(data.LimitAlarm[1], 0);
}

// Only bytes 2 and 3, the actual speed, become zero. The desired idle speed comes from bytes 4 and
// 5 and stays at 800, so the alarm can come only from the switch to the ignition condition.
TEST_F(GazRecord, EngineAtRestChecksTheIgnitionLimits)
{
    alarmOnlyUnder(ConditionIgnition, 1); // desired idle speed, 800
    run(record());
    EXPECT_EQ(data.LimitAlarm[1], 0);
    run(record({{2, 0x00}, {3, 0x00}}));
    EXPECT_EQ(data.LimitAlarm[1], 1);
}

// Missing bytes read as zero in all four stores, and the steps are still requested. Offsets remain
// visible, as in slot 3 with -48,0, and slot 70 gives 0 for a speed of zero.
TEST_F(GazRecord, ShortAnswerReadsZeros)
{
    const DecodeEffects fx = run(record({}, 2));
    EXPECT_EQ(v(0), "0");
    EXPECT_EQ(v(3), "-48,0");
    EXPECT_EQ(v(24), "0,50");
    EXPECT_EQ(v(69), "нет");
    EXPECT_EQ(v(70), "0");
    EXPECT_EQ(data.AdcText[10], "0,0000");
    EXPECT_EQ(data.MisfireText[11], "0");
    EXPECT_EQ(data.KnockText[11], "0,00");
    EXPECT_TRUE(fx.has(StepKnockGrid));
}

// Under unit code 5 nothing is decoded, and of the four steps only the ADC one is set. The marker
// "kept" reaches grid row 0 because the refresh copies whatever AdcText already holds.
TEST_F(GazRecord, LiveRecordOfAnotherUnitStillRefreshesTheAdcGrid)
{
    data.AdcText[0] = "kept";
    const DecodeEffects fx = run(record(), 5);
    EXPECT_EQ(data.AdcText[0], "kept");
    EXPECT_EQ(data.StringGrid2.at(0), "kept");
    EXPECT_EQ(v(0), "---");
    EXPECT_EQ(data.MisfireText[0], "---");
    EXPECT_EQ(fx.Steps, unsigned{StepAdcGrid});
}

// Decoding never adds rows here: three stay three and none stay none. The stores do not depend on
// the grids, so KnockText is complete even though its grid is empty.
TEST_F(GazRecord, GridsShorterThanTheirRecordsTakeWhatFits)
{
    data.StringGrid6.setRowCount(3);
    data.StringGrid7.setRowCount(0);
    run(record());
    EXPECT_EQ(data.StringGrid6.rowCount(), 3);
    EXPECT_EQ(data.StringGrid6.at(2), "0");
    EXPECT_EQ(data.StringGrid7.rowCount(), 0);
    EXPECT_EQ(data.KnockText[11], "0,16");
}

} // namespace
