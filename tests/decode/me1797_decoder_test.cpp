/*
 * Feeds hand-built answers to a dispatch on which ME1797Decoder has registered itself, then
 * compares the texts left in data. Answers are maps from byte index to value, laid out to a given
 * length. Record 01 fills ValueText and selects the engine condition for the limit check, record
 * 02 fills MisfireText and record 07 fills KnockText. Each also requests a refresh step for its
 * view. Since data outlives a run within a test, loops that look for untouched slots start from a
 * new EngineData.
 */
#include "RecordFixture.h"
#include "decode/AnswerDispatch.h"
#include "decode/ME1797Decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace recordtest;

// A full live record: 800 rpm, 15 kg/h, idling, flags with the bits that show nothing set as well.
const Bytes kLive = {
    {2, 0x03},  {3, 0x8C},  {4, 0x00},  {5, 0xB8},  {6, 0x0C},  {7, 0x80},  {8, 0x20},  {9, 0xF0},
    {10, 0x01}, {11, 0xF4}, {12, 0x02}, {13, 0x00}, {14, 0x40}, {15, 0x00}, {16, 0x04}, {17, 0x00},
    {18, 0x00}, {19, 0x96}, {20, 0x80}, {21, 0x64}, {22, 0x50}, {23, 0xC8}, {24, 0x80}, {25, 0x00},
    {26, 0x40}, {27, 0xFF}, {28, 0x38}, {29, 0x40}, {30, 0x00}, {31, 0xF0}, {32, 0x40}, {33, 0x03},
    {34, 0xE8}, {35, 0x5C}, {36, 0x80}, {37, 0x00}, {38, 0xE0}, {39, 0x00}, {40, 0xFC}, {41, 0x50},
    {42, 0xC0}, {43, 0x00}, {44, 0x01}, {45, 0x2C}, {46, 0x08}, {47, 0x00}, {48, 0xF8}, {49, 0x00},
    {50, 0x74}, {51, 0xBF}, {52, 0x15}, {53, 0xA5}, {54, 0x01}, {55, 0xE1}, {56, 0x00}, {57, 0x0A},
    {58, 0x12}, {59, 0xAB},
};
// Covers bytes 0 to 59: two header bytes, then data up to the pair 58 and 59, which slot 66 shows
// as hex.
constexpr size_t kLiveLength = 60;

// Every slot of kLive.
constexpr SlotText kLiveTexts[] = {
    {0, "3"},     {1, "14,00"}, {2, "90,0"},   {3, "800"},    {4, "40,0"},   {5, "-12,0"},   {6, "3,17"},
    {7, "12,5"},  {8, "25,0"},  {9, "24,0"},   {10, "15,0"},  {11, "1,00"},  {12, "0,50"},   {13, "0,40"},
    {14, "1,00"}, {15, "1,00"}, {16, "1,00"},  {17, "-0,08"}, {18, "0,50"},  {19, "-0,004"}, {20, "0,25"},
    {21, "2,15"}, {22, "21,0"}, {23, "50,00"}, {24, "-0,50"}, {25, "-3,0"},  {26, "800"},    {27, "-50,00"},
    {28, "30,0"}, {29, "6,25"}, {30, "-6,25"}, {31, "39,0"},  {32, "да"},    {33, "да"},     {34, "да"},
    {35, "нет"},  {36, "да"},   {37, "нет"},   {38, "да"},    {39, "нет"},   {40, "да"},     {41, "нет"},
    {42, "да"},   {43, "нет"},  {44, "да"},    {45, "нет"},   {46, "нет"},   {47, "да"},     {48, "нет"},
    {49, "да"},   {50, "да"},   {51, "нет"},   {52, "нет"},   {53, "нет"},   {54, "нет"},    {55, "нет"},
    {56, "нет"},  {57, "нет"},  {58, "да"},    {59, "нет"},   {60, "нет"},   {61, "нет"},    {62, "нет"},
    {63, "да"},   {64, "да"},   {65, "60"},    {66, "12AB"},  {67, "156,3"},
};

struct ME1797Records : RecordFixture
{
    ME1797Records() { ME1797Decoder::registerIn(dispatch); }

    // Sends kLive with the given bytes replaced, so a test names only what it changes and the rest
    // still describes an engine idling at 800 rpm.
    DecodeEffects live(const Bytes& changes, int unit = 10)
    {
        return run(frame(0x01, kLiveLength, changed(kLive, changes)), unit);
    }
};

TEST_F(ME1797Records, LiveRecordOfEveryCode)
{
    for (int code : {10, 14, 28}) {
        SCOPED_TRACE(code);
        data = EngineData();
        const DecodeEffects fx = live({}, code);
        for (const SlotText& e : kLiveTexts)
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
        // Slot 68 is the first one after the record's texts and has to keep its placeholder.
        EXPECT_EQ(v(68), "---");
        EXPECT_TRUE(fx.has(StepShowParameters));
    }
}

TEST_F(ME1797Records, LiveFieldEdges)
{
    struct Case
    {
        Bytes Changes;
        int Slot;
        const char* Text;
    };
    // Speed is the pair 6 and 7 divided by 4: 0x0C80 is 3200, hence 800 rpm. Slot 2 is raw * 0.75
    // - 48, so 0x0100 gives 144,0. Slot 67 relates air flow to speed: 15,000,000 / (800 * 120) is
    // 156.25, shown as 156,3, and at zero speed it has to read 0 although the air flow bytes are
    // still set. Slot 17 is signed, with 0x7FFF as its largest value.
    const Case cases[] = {
        {{{6, 0x00}, {7, 0x00}}, 3, "0"},
        {{{6, 0x00}, {7, 0x00}}, 67, "0"},
        {{{9, 0xF0}}, 5, "-12,0"},
        {{{4, 0x00}, {5, 0x00}}, 2, "-48,0"},
        {{{4, 0x01}, {5, 0x00}}, 2, "144,0"},
        {{{56, 0xFF}, {57, 0xFF}}, 65, "3,9321E5"}, // 393210 minutes: past five digits
        {{{58, 0x00}, {59, 0x0F}}, 66, "000F"},
        {{{2, 0xFF}}, 0, "255"},
        {{{27, 0x7F}, {28, 0xFF}}, 17, "13,11"},
    };
    // No reset is needed between cases, because each run rewrites these slots from a complete
    // record.
    for (const Case& c : cases) {
        live(c.Changes);
        EXPECT_EQ(v(c.Slot), c.Text) << "slot " << c.Slot;
    }
}

// Slot 0 holds 3 in both runs, so only the change of condition from idle to ignition can switch
// the alarm.
TEST_F(ME1797Records, EngineAtRestChecksTheIgnitionLimits)
{
    alarmOnlyUnder(ConditionIgnition, 0); // trouble-code count, 3
    live({});
    EXPECT_EQ(data.LimitAlarm[0], 0);
    live({{6, 0x00}, {7, 0x00}});
    EXPECT_EQ(data.LimitAlarm[0], 1);
}

TEST_F(ME1797Records, IdleNeedsTheIdleFlagBelow2600)
{
    alarmOnlyUnder(ConditionIdle, 0);         // trouble-code count, 3
    live({{6, 0x0D}, {7, 0x48}, {54, 0x01}}); // 850 rpm, idle flag set
    EXPECT_EQ(v(3), "850");
    EXPECT_EQ(data.LimitAlarm[0], 1);
    live({{6, 0x0D}, {7, 0x48}, {54, 0x00}});
    EXPECT_EQ(data.LimitAlarm[0], 0);
    // 0x28A0 / 4 is exactly 2600 and the flag is still set, so this pins the upper bound of idle
    // as exclusive.
    live({{6, 0x28}, {7, 0xA0}, {54, 0x01}}); // 2600 rpm
    EXPECT_EQ(data.LimitAlarm[0], 0);
}

// The idle flag of kLive stays set here, but both speeds are above the idle range. 2900 rpm lies
// inside the band around 3000 and 3100 already lies outside it.
TEST_F(ME1797Records, NearThreeThousandChecksItsOwnLimits)
{
    alarmOnlyUnder(ConditionRpm3000, 0); // trouble-code count, 3
    live({{6, 0x2D}, {7, 0x50}});        // 2900 rpm
    EXPECT_EQ(data.LimitAlarm[0], 1);
    live({{6, 0x30}, {7, 0x70}}); // 3100 rpm
    EXPECT_EQ(data.LimitAlarm[0], 0);
}

// A length of 2 leaves only the header, and fields past the end read as zero bytes. Zero bytes are
// not always a zero text: offsets still apply, giving -48,0 in slot 2 and 0,50 in slot 11.
TEST_F(ME1797Records, ShortLiveRecordReadsZeros)
{
    run(frame(0x01, 2, {}), 10);
    EXPECT_EQ(v(0), "0");
    EXPECT_EQ(v(2), "-48,0");
    EXPECT_EQ(v(3), "0");
    EXPECT_EQ(v(11), "0,50");
    EXPECT_EQ(v(50), "нет");
    EXPECT_EQ(v(66), "0000");
    EXPECT_EQ(v(67), "0");
}

// Bytes 2..17 of the misfire record carry nothing shown.
const Bytes kMisfire = {
    {2, 0xFF},  {17, 0xFF}, {18, 0x01}, {22, 0xFF}, {23, 0xFF}, {24, 0xFF}, {25, 0xFF},
    {26, 0x00}, {27, 0xF0}, {30, 0x80}, {35, 0x07}, {36, 0x01}, {37, 0x00}, {41, 0x02},
    {42, 0xFF}, {43, 0xFF}, {44, 0xD5}, {45, 0x0A}, {47, 0x05}, {52, 0x12}, {53, 0x34},
};

TEST_F(ME1797Records, MisfireRecord)
{
    const DecodeEffects fx = run(frame(0x02, 54, kMisfire), 14);
    // Entries 9 to 15 follow bits 0 to 6 of byte 44 and entries 16 to 19 follow bits 0 to 3 of
    // byte 45. 0xD5 has bits 0, 2, 4, 6 and 7 set, and bit 7 shows nothing, which is why entry 16
    // is "нет". Entry 23 is the last pair, 0x1234 = 4660.
    const SlotText expected[] = {
        {0, "2,8124"}, {1, "-2,8125"}, {2, "2,4609"}, {3, "-722,8020"}, {4, "7"},    {5, "256"},
        {6, "0"},      {7, "2"},       {8, "65535"},  {9, "да"},        {10, "нет"}, {11, "да"},
        {12, "нет"},   {13, "да"},     {14, "нет"},   {15, "да"},       {16, "нет"}, {17, "да"},
        {18, "нет"},   {19, "да"},     {20, "5"},     {21, "0"},        {22, "0"},   {23, "4660"},
    };
    for (const SlotText& e : expected)
        EXPECT_EQ(data.MisfireText[static_cast<size_t>(e.Slot)], e.Text) << "entry " << e.Slot;
    EXPECT_EQ(data.MisfireText[24], "---");
    EXPECT_TRUE(fx.has(StepMisfireGrid));
}

// Entry 0 carries an offset, so a record of zeros shows -2,8125 and not 0. Setting byte 18 alone
// to 1 moves it to 2,8124.
TEST_F(ME1797Records, DamperAdaptationEdges)
{
    run(frame(0x02, 54, {}), 10);
    EXPECT_EQ(data.MisfireText[0], "-2,8125");
    run(frame(0x02, 54, {{18, 0x01}}), 10);
    EXPECT_EQ(data.MisfireText[0], "2,8124");
}

// Unit 5 gets no decoding, yet the grid is still filled from MisfireText. The marker "old" is
// written only to the store, so finding it in row 0 proves the copy.
TEST_F(ME1797Records, MisfireAnswerOfAnotherUnitOnlyRefreshesTheGrid)
{
    data.StringGrid6.setRowCount(24);
    data.MisfireText[0] = "old";
    const DecodeEffects fx = run(frame(0x02, 54, kMisfire), 5);
    EXPECT_EQ(data.MisfireText[0], "old");
    EXPECT_EQ(data.MisfireText[4], "---");
    EXPECT_TRUE(fx.has(StepMisfireGrid));
    EXPECT_EQ(data.StringGrid6.at(0), "old");
}

TEST_F(ME1797Records, KnockRecord)
{
    // The rows have to exist before the run, since the loop below compares each one with its store
    // entry.
    data.StringGrid7.setRowCount(10);
    const Bytes knock = {{2, 0xFF},  {18, 0xFF}, {19, 0xFF}, {20, 0x80}, {21, 0x00}, {24, 0x33},
                         {25, 0x33}, {26, 0x04}, {27, 0xFF}, {29, 0x01}, {30, 0x14}, {31, 0x28}};
    const DecodeEffects fx = run(frame(0x07, 32, knock), 28);
    // Entries 0 to 3 are byte pairs on a scale where 0xFFFF is 5,000, so 0x8000 gives 2,500 and
    // 0x3333 gives 1,000. Entries 4 to 9 are single bytes times 0.75: 0xFF gives 191,25 and 0x14,
    // which is 20, gives 15,00.
    const SlotText expected[] = {
        {0, "5,000"},  {1, "2,500"}, {2, "0,000"}, {3, "1,000"}, {4, "3,00"},
        {5, "191,25"}, {6, "0,00"},  {7, "0,75"},  {8, "15,00"}, {9, "30,00"},
    };
    for (const SlotText& e : expected) {
        EXPECT_EQ(data.KnockText[static_cast<size_t>(e.Slot)], e.Text) << "entry " << e.Slot;
        EXPECT_EQ(data.StringGrid7.at(e.Slot), e.Text) << "row " << e.Slot;
    }
    EXPECT_EQ(data.KnockText[10], "---");
    EXPECT_TRUE(fx.has(StepKnockGrid));
}

// The new EngineData per page keeps the placeholders meaningful: on pages 2 and 3 neither record
// may write its store.
TEST_F(ME1797Records, RecordsOnlyOnTheLivePages)
{
    for (int page : {2, 3}) {
        data = EngineData();
        run(frame(0x01, kLiveLength, kLive), 10, page);
        run(frame(0x02, 54, kMisfire), 10, page);
        EXPECT_EQ(v(3), "---") << page;
        EXPECT_EQ(data.MisfireText[0], "---") << page;
    }
}

} // namespace
