/*
 * Decodes hand-built live-data and misfire records and checks the texts, limit alarms and step
 * flags they leave behind. Records are maps from byte number to value, so a test can change one
 * byte and see what follows from it. The fixture registers the two decoders under test, run()
 * sends a frame for one unit code and page, and v() reads a text slot. Data persists between the
 * runs of a test, so loops over unit codes start from a fresh EngineData.
 */
#include "DecodeFixture.h"
#include "decode/AnswerDispatch.h"
#include "decode/JanuaryDecoder.h"
#include "decode/MisfireRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using Bytes = ByteMap;

AnswerPayload frame(uint8_t lid, size_t length, const Bytes& bytes)
{
    return recordFrame(lid, length, bytes);
}

// Fields shared by both layouts, then the R83 words (22..33) or the E2 words (22..37).
const Bytes kCommon = {{4, 0x02},  {10, 0x7D}, {11, 0xFF}, {12, 0x25}, {13, 0x14}, {14, 0x50}, {15, 0x20},
                       {16, 0x21}, {17, 0x80}, {18, 0xF6}, {19, 0x3C}, {20, 0xB4}, {21, 0x50}};

Bytes r83Record()
{
    Bytes b = kCommon;
    // Words are stored low byte first: bytes 22 and 23 hold 0x0177 = 375, shown as 3,00, and bytes
    // 32 and 33 read as AB12.
    b.insert({{5, 0x81},
              {22, 0x77},
              {23, 0x01},
              {24, 0x64},
              {25, 0x00},
              {26, 0x58},
              {27, 0x02},
              {28, 0x32},
              {29, 0x00},
              {30, 0x00},
              {31, 0x05},
              {32, 0x12},
              {33, 0xAB}});
    return b;
}

Bytes e2Record()
{
    Bytes b = kCommon;
    // Takes the place of the shared 0xFF; in this layout 0x80 shows as 14,70 in slot 1.
    b[11] = 0x80;
    // Bytes 22 and 23 are extra here and push the words two places on: 0x0177 now sits at 24 and
    // AB12 at 34. Bytes 36 and 37 matter for code 9.
    b.insert({{5, 0x83},
              {22, 0x80},
              {23, 0x03},
              {24, 0x77},
              {25, 0x01},
              {26, 0x64},
              {27, 0x00},
              {28, 0x58},
              {29, 0x02},
              {30, 0x32},
              {31, 0x00},
              {32, 0x00},
              {33, 0x05},
              {34, 0x12},
              {35, 0xAB},
              {36, 0x46},
              {37, 0x03}});
    return b;
}

struct LiveDataTest : DecodeFixture
{
    // The base fixture is built first, so its dispatch is ready to take both registrations before
    // a test body runs.
    LiveDataTest()
    {
        JanuaryDecoder::registerIn(dispatch);
        MisfireRecord::registerIn(dispatch);
    }
};

TEST_F(LiveDataTest, R83RecordOfEveryR83Code)
{
    // Worked values: byte 10 is 0x7D = 125 - 40 = 85, byte 11 is 0xFF, signed, so -1 / 256 =
    // -0,004, byte 13 is 0x14 = 20 * 40 = 800, and byte 18 is 0xF6 = -10, halved to -5,0.
    const SlotText expected[] = {
        {0, "85"},      {1, "-0,004"}, {2, "37"},     {3, "800"},   {4, "800"},    {5, "32"},    {6, "33"},
        {7, "1,000"},   {8, "-5,0"},   {9, "60"},     {10, "14,2"}, {11, "800"},   {12, "3,00"}, {13, "10,0"},
        {14, "100,00"}, {15, "1,00"},  {16, "10,00"}, {33, "AB12"}, {34, "104,2"}, {17, "нет"},  {18, "да"},
        {19, "нет"},    {24, "нет"},   {25, "да"},    {26, "нет"},  {31, "нет"},   {32, "да"},
    };
    for (int code : {1, 7, 11}) {
        SCOPED_TRACE(code);
        // Without this, texts left by the code before could hide a slot that the current one fails
        // to write.
        data = EngineData();
        const DecodeEffects fx = run(frame(0x01, 34, r83Record()), code);
        for (const SlotText& e : expected)
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
        EXPECT_EQ(v(35), "---");
        EXPECT_TRUE(fx.has(StepShowParameters));
    }
}

TEST_F(LiveDataTest, E2RecordOfEveryE2Code)
{
    // The slots shift against R83: the values at 12 to 16 there stand at 15 to 19 here, and the
    // flags of slots 17 and 18 move to 20 and 21.
    const SlotText expected[] = {
        {0, "85"},    {1, "14,70"}, {3, "800"},     {8, "-5,0"},  {12, "0,625"}, {13, "да"},    {14, "да"},
        {15, "3,00"}, {16, "10,0"}, {17, "100,00"}, {18, "1,00"}, {19, "10,00"}, {20, "нет"},   {21, "да"},
        {27, "нет"},  {28, "да"},   {29, "нет"},    {33, "нет"},  {34, "да"},    {36, "104,2"}, {38, "104,2"},
    };
    for (int code : {2, 8, 9, 12}) {
        SCOPED_TRACE(code);
        data = EngineData();
        run(frame(0x01, 38, e2Record()), code);
        for (const SlotText& e : expected) {
            // For code 9 this slot holds the error count and not 104,2; a test of its own checks
            // it.
            if (code == 9 && e.Slot == 36)
                continue;
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
        }
    }
}

TEST_F(LiveDataTest, Code9ReplacesChecksumAndFillingSlots)
{
    run(frame(0x01, 38, e2Record()), 9);
    EXPECT_EQ(v(35), "30");   // intake air 0x46 - 40
    EXPECT_EQ(v(36), "3");    // error count
    EXPECT_EQ(v(37), "AB12"); // checksum
    EXPECT_EQ(v(38), "104,2");

    // The same bytes under code 8: no intake air or error count goes in front, so the checksum
    // stays at 35 and slot 37 is never written.
    data = EngineData();
    run(frame(0x01, 38, e2Record()), 8);
    EXPECT_EQ(v(35), "AB12");
    EXPECT_EQ(v(36), "104,2");
    EXPECT_EQ(v(37), "---");
}

TEST_F(LiveDataTest, EngineConditionsDriveTheToleranceCheck)
{
    // Coolant 85 against 94..104 at idle; 3000 rpm limits 0..0 for slot 2 (throttle 37).
    data.Limits.ToleranceFlag[0] = 1;
    // The indices are the condition, then 0 for the lower or 1 for the upper limit, then the slot.
    data.Limits.Tolerance[ConditionIdle][0][0] = 94;
    data.Limits.Tolerance[ConditionIdle][1][0] = 104;
    data.Limits.ToleranceFlag[2] = 1;
    // A throttle of 37 is outside 0..0, so an alarm on slot 2 tells that the 3000 rpm condition
    // was taken to hold.
    data.Limits.Tolerance[ConditionRpm3000][0][2] = 0;
    data.Limits.Tolerance[ConditionRpm3000][1][2] = 0;

    run(frame(0x01, 34, r83Record()), 7); // 800 rpm, idle flag set
    EXPECT_EQ(data.LimitAlarm[0], 1);
    EXPECT_EQ(data.LimitAlarm[2], 0);

    Bytes noIdle = r83Record();
    noIdle[4] = 0x00;
    run(frame(0x01, 34, noIdle), 7); // not idling: no condition holds
    // The alarm raised by the run before must fall back to 0 and not linger.
    EXPECT_EQ(data.LimitAlarm[0], 0);

    Bytes e2 = e2Record();
    run(frame(0x01, 38, e2), 2); // E2 idle flag is slot 21 (bit 1 of byte 4)
    EXPECT_EQ(v(18), "1,00");
    EXPECT_EQ(data.LimitAlarm[0], 1);

    struct Speed
    {
        uint8_t Byte;
        int Rpm3000;
        int Ignition;
    };
    // Speed is byte 13 * 40. 73 gives 2920 and 77 gives 3080, both taken as 3000 rpm; 78 gives
    // 3120 and is not. At 0 there is no speed to work with, and slot 34 shows a plain 0.
    for (const Speed s : {Speed{73, 1, 0}, Speed{77, 1, 0}, Speed{78, 0, 0}, Speed{0, 0, 1}}) {
        Bytes b = r83Record();
        b[13] = s.Byte;
        // With the idle flag off, the speed alone chooses the condition.
        b[4] = 0;
        run(frame(0x01, 34, b), 1);
        EXPECT_EQ(data.LimitAlarm[2], s.Rpm3000) << int(s.Byte);
        if (s.Ignition) {
            EXPECT_EQ(v(3), "0");
            EXPECT_EQ(v(34), "0");
        }
    }
}

TEST_F(LiveDataTest, ShortAnswerReadsMissingBytesAsZero)
{
    // Length 22 ends with byte 21, so the words from byte 22 on are cut off and read as zero in
    // their usual formats. Slot 34 gives 0,0 and not the plain 0 of a standing engine, as the
    // speed byte did arrive.
    run(frame(0x01, 22, r83Record()), 1);
    EXPECT_EQ(v(0), "85");
    EXPECT_EQ(v(12), "0,00");
    EXPECT_EQ(v(13), "0,0");
    EXPECT_EQ(v(14), "0,00");
    EXPECT_EQ(v(15), "0,00");
    EXPECT_EQ(v(16), "0,00");
    EXPECT_EQ(v(33), "0000");
    EXPECT_EQ(v(34), "0,0");
    EXPECT_EQ(v(18), "да"); // flags come from the bytes received
}

TEST_F(LiveDataTest, OtherUnitsAndPagesLeaveTheTextsAlone)
{
    run(frame(0x01, 38, e2Record()), 10);
    run(frame(0x01, 38, e2Record()), 8, 2); // trouble-code page
    run(frame(0x01, 38, e2Record()), 8, 3); // passport page
    for (int k : {0, 3, 35})
        EXPECT_EQ(v(k), "---");
    // The same frame is taken on page 5, which shows that the unit or the page held back the three
    // runs above.
    run(frame(0x01, 38, e2Record()), 8, 5);
    EXPECT_EQ(v(3), "800");
}

TEST_F(LiveDataTest, Code9MisfireRecord)
{
    data.StringGrid6.setRowCount(18);
    // Words are low byte first and unsigned: bytes 10 and 11 hold 0x4000 = 16384 / 32768 = 0,500,
    // bytes 12 and 13 hold 0x8000 = 1,000, and bytes 24 and 25 hold 0x1234 = 4660.
    const Bytes b = {{2, 0xFF},  {3, 0xFF},  {4, 0x04},  {6, 0x03},  {10, 0x00}, {11, 0x40},
                     {12, 0x00}, {13, 0x80}, {18, 0x0A}, {24, 0x34}, {25, 0x12}, {26, 0x05}};
    const DecodeEffects fx = run(frame(0x04, 27, b), 9, 4);
    // Byte 26 is read inverted: 0x05 has bits 0 and 2 set, so texts 12 and 14 say no and the other
    // four of 12 to 17 say yes.
    const SlotText expected[] = {{0, "0,0156"}, {1, "2"},     {2, "2"},   {3, "0"},     {4, "0,500"},
                                 {5, "1,000"},  {6, "0,000"}, {8, "10"},  {11, "4660"}, {12, "нет"},
                                 {13, "да"},    {14, "нет"},  {15, "да"}, {16, "да"},   {17, "да"}};
    for (const SlotText& e : expected) {
        EXPECT_EQ(data.MisfireText[static_cast<size_t>(e.Slot)], e.Text) << "text " << e.Slot;
        EXPECT_EQ(data.StringGrid6.at(e.Slot), e.Text) << "row " << e.Slot;
    }
    EXPECT_TRUE(fx.has(StepMisfireGrid));

    // 0x3F sets all six bits, which turns each of these texts to no.
    run(frame(0x04, 27, {{26, 0x3F}}), 9, 4);
    for (int k = 12; k <= 17; ++k)
        EXPECT_EQ(data.MisfireText[static_cast<size_t>(k)], "нет");
}

TEST_F(LiveDataTest, Mikas11MisfireRecord)
{
    // The grids share one run of texts: 16 rows here take texts 0 to 15, and the 20 rows of
    // StringGrid7 take 16 to 35.
    data.StringGrid6.setRowCount(16);
    data.StringGrid7.setRowCount(20);
    // Bytes 2 to 5 and 6 to 9 are signed four-byte numbers, low byte first: 0x04000000 gives 1,00
    // and 0xFC000000 gives -1,00.
    const Bytes b = {{2, 0x00},  {3, 0x00},  {4, 0x00},  {5, 0x04},  {6, 0x00},  {7, 0x00},
                     {8, 0x00},  {9, 0xFC},  {18, 0x01}, {19, 0x01}, {29, 0x08}, {34, 0xFF},
                     {35, 0xFF}, {36, 0x7F}, {38, 0x80}, {46, 0xFF}, {47, 0xFF}, {68, 0x02}};
    run(frame(0x04, 70, b), 31, 4);
    // Texts 18 to 20 are divided by 128 and drop the remainder: 0xFFFF gives 511, 0x7F gives 0 and
    // 0x80 gives 1.
    const SlotText expected[] = {{0, "1,00"}, {1, "-1,00"}, {4, "да"}, {5, "нет"},    {15, "да"},
                                 {18, "511"}, {19, "0"},    {20, "1"}, {24, "65535"}, {35, "2"}};
    for (const SlotText& e : expected)
        EXPECT_EQ(data.MisfireText[static_cast<size_t>(e.Slot)], e.Text) << "text " << e.Slot;
    EXPECT_EQ(data.StringGrid7.at(19), "2"); // text 35 continues in the second grid
}

TEST_F(LiveDataTest, MisfireAnswerOfAnotherUnitOnlyRefreshesTheGrid)
{
    data.StringGrid6.setRowCount(3);
    // A text stored beforehand must turn up in row 1 although nothing is decoded for unit 10, so
    // the refresh copies MisfireText as it stands.
    data.MisfireText[1] = "7";
    const DecodeEffects fx = run(frame(0x04, 27, {{2, 0xFF}, {3, 0xFF}}), 10, 4);
    EXPECT_EQ(data.MisfireText[0], "---");
    EXPECT_EQ(data.StringGrid6.at(1), "7");
    EXPECT_TRUE(fx.has(StepMisfireGrid));
}

} // namespace
