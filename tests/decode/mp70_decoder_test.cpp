/*
 * Drives MP70Decoder with live records, memory reads and routine answers for two unit codes, then
 * compares the parameter texts, limit alarms, ADC rows and actuator labels left in data. The two
 * units give some bytes different meanings, so each has its own reference record and table of
 * texts. Unit code and page go in with each run, while the memory block and the selected actuators
 * must be set in ctx beforehand. Results stay in data between runs, which is why several tests
 * reset it before they decode again.
 */
#include "DecodeFixture.h"
#include "decode/MP70Decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Bytes = std::map<size_t, uint8_t>;

// The unit code decides the record layout, the set of memory blocks and the source of the idle
// flag. Codes such as 5 and 8 get no parameter texts from this decoder.
constexpr int kE2 = 3;
constexpr int kE3 = 4;

struct SlotText
{
    int Slot;
    const char* Text;
};

// A live record of `length` bytes, 61 01 in front, the given bytes set and the rest zero.
AnswerPayload record(size_t length, const Bytes& bytes)
{
    // Bytes at or past the length are dropped, so a full record map also serves for a truncated
    // answer. The length must be at least 2, because the two header bytes are written without a
    // check.
    std::vector<uint8_t> b(length, 0);
    b[0] = 0x61;
    b[1] = 0x01;
    for (const auto& [at, value] : bytes)
        if (at < length)
            b[at] = value;
    return AnswerPayload(b);
}

// The E2 unit sends 38 bytes, the E3 unit 85.
const Bytes kE2Record = {
    {2, 0x03},  {9, 0x33},  {10, 0x28}, {11, 0x94}, {12, 0xBB}, {13, 0x84}, {14, 0x04}, {15, 0x35},
    {16, 0x00}, {17, 0x14}, {18, 0x00}, {19, 0x64}, {20, 0x23}, {21, 0x50}, {22, 0x85}, {23, 0x7B},
    {24, 0x50}, {25, 0x22}, {26, 0x24}, {27, 0x64}, {28, 0x80}, {29, 0x7E}, {30, 0x81}, {31, 0x40},
    {32, 0x06}, {33, 0x40}, {34, 0x00}, {35, 0xB4}, {36, 0x80}, {37, 0x24},
};

// Bytes 2 to 28 equal those of the E2 record and slots 0 to 18 read the same on both units. The
// bytes differ from 29 on and the texts from slot 19 on.
const Bytes kE3Record = {
    {2, 0x03},  {9, 0x33},  {10, 0x28}, {11, 0x94}, {12, 0xBB}, {13, 0x84}, {14, 0x04}, {15, 0x35},
    {16, 0x00}, {17, 0x14}, {18, 0x00}, {19, 0x64}, {20, 0x23}, {21, 0x50}, {22, 0x85}, {23, 0x7B},
    {24, 0x50}, {25, 0x22}, {26, 0x24}, {27, 0x64}, {28, 0x80}, {29, 0x80}, {30, 0x7F}, {31, 0x80},
    {32, 0x52}, {33, 0x83}, {34, 0x35}, {35, 0x64}, {36, 0x40}, {37, 0x05}, {38, 0x00}, {39, 0xC0},
    {40, 0xFF}, {41, 0x01}, {42, 0x2C}, {43, 0x00}, {44, 0x10}, {45, 0x68}, {46, 0x50}, {47, 0x90},
    {48, 0x40}, {49, 0x80}, {50, 0x1A}, {51, 0x1B}, {52, 0x01}, {53, 0x02}, {54, 0x00}, {55, 0x10},
    {56, 0x33}, {57, 0x66}, {58, 0x00}, {59, 0xFF}, {60, 0x80}, {61, 0x81}, {62, 0x7F}, {63, 0x90},
    {64, 0x80}, {65, 0x80}, {66, 0x7F}, {67, 0xFF}, {68, 0x40}, {69, 0xFF}, {70, 0x9C}, {71, 0x05},
    {72, 0x21}, {73, 0x42}, {74, 0x80}, {75, 0x00}, {76, 0x40}, {77, 0x00}, {78, 0x81}, {79, 0x7F},
    {80, 0x80}, {81, 0x0A}, {82, 0x64}, {83, 0x07}, {84, 0xA5},
};

// Two slots traced: byte 12 is 0xBB = 187 and 187 x 0.75 - 48 = 92.25, shown as 92,3 in slot 4;
// byte 17 is 0x14 = 20 and 20 x 40 = 800 in slot 9. Slots 36 and 96 hold the same filling, 9 x 1
// 000 000 / (800 x 120) = 93.75, shown as 93,8.
const SlotText kE2Texts[] = {
    {0, "3"},     {1, "1,00"},  {2, "2,00"},  {3, "13,96"}, {4, "92,3"},  {5, "9,0"},  {6, "3,0"},
    {7, "20,0"},  {8, "0"},     {9, "800"},   {10, "2,40"}, {11, "35"},   {12, "800"}, {13, "5"},
    {14, "-5"},   {15, "800"},  {16, "8,5"},  {17, "9,0"},  {18, "0,4"},  {19, "128"}, {20, "126"},
    {21, "129"},  {22, "25,0"}, {23, "нет"},  {24, "да"},   {25, "вкл."}, {26, "нет"}, {27, "нет"},
    {28, "нет"},  {29, "да"},   {30, "нет"},  {31, "да"},   {32, "да"},   {33, "нет"}, {34, "0,80"},
    {35, "0,50"}, {36, "93,8"}, {96, "93,8"},
};

// The E3 record on the list page; on the graph page only slots 76 and 95 read otherwise (in full).
const SlotText kE3Texts[] = {
    {0, "3"},     {1, "1,00"},   {2, "2,00"},   {3, "13,96"},  {4, "92,3"},   {5, "9,0"},    {6, "3,0"},
    {7, "20,0"},  {8, "0"},      {9, "800"},    {10, "2,40"},  {11, "35"},    {12, "800"},   {13, "5"},
    {14, "-5"},   {15, "800"},   {16, "8,5"},   {17, "9,0"},   {18, "0,4"},   {19, "1,00"},  {20, "-2,04"},
    {21, "1,00"}, {22, "50"},    {23, "0,4"},   {24, "0,25"},  {25, "30,0"},  {26, "12"},    {27, "30,0"},
    {28, "12,0"}, {29, "0,784"}, {30, "3,2"},   {31, "1,00"},  {32, "12,5"},  {33, "13,0"},  {34, "258"},
    {35, "16"},   {36, "125"},   {37, "249"},   {38, "0"},     {39, "623"},   {40, "12,0"},  {41, "11,3"},
    {42, "12,8"}, {43, "0,0"},   {44, "0,5"},   {45, "1,00"},  {46, "3,2"},   {47, "-0,1"},  {48, "20,2"},
    {49, "40,4"}, {50, "1,000"}, {51, "1,024"}, {52, "0,01"},  {53, "-0,01"}, {54, "0,00"},  {55, "-0,10"},
    {56, "300"},  {57, "7"},     {58, "нет"},   {59, "да"},    {60, "выкл."}, {61, "нет"},   {62, "да"},
    {63, "нет"},  {64, "вкл."},  {65, "вкл."},  {66, "да"},    {67, "выкл."}, {68, "выкл."}, {69, "выкл."},
    {70, "нет"},  {71, "нет"},   {72, "да"},    {73, "нет"},   {74, "да"},    {75, "нет"},   {76, "Осн."},
    {77, "да"},   {78, "нет"},   {79, "вкл."},  {80, "выкл."}, {81, "да"},    {82, "нет"},   {83, "нет"},
    {84, "да"},   {85, "выкл."}, {86, "вкл."},  {87, "да"},    {88, "нет"},   {89, "да"},    {90, "нет"},
    {91, "да"},   {92, "нет"},   {93, "да"},    {94, "нет"},   {95, "RUS"},   {96, "93,8"},
};

struct MP70DecoderTest : DecodeFixture
{
    MP70DecoderTest() { MP70Decoder::registerIn(dispatch); }

    // Declaring any run here hides the overloads of the base class, so both the payload form and
    // the byte list form are forwarded. They also supply page 0 as the default.
    DecodeEffects run(const AnswerPayload& payload, int unit, int page = 0)
    {
        return DecodeFixture::run(payload, unit, page);
    }
    DecodeEffects run(std::initializer_list<uint8_t> bytes, int unit, int page = 0)
    {
        return DecodeFixture::run(bytes, unit, page);
    }
    const std::string& v(int slot) const { return data.ValueText[static_cast<size_t>(slot)]; }
    void expectTexts(std::span<const SlotText> texts) const
    {
        for (const SlotText& e : texts)
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
    }
};

// --- live data -------------------------------------------------------------------------------------------

TEST_F(MP70DecoderTest, E2RecordOnEveryLivePage)
{
    for (int page : {0, 1, 4, 5}) {
        SCOPED_TRACE(page);
        // Without the reset, the texts of the first page would satisfy the checks for the pages
        // after it.
        data = EngineData();
        const DecodeEffects fx = run(record(38, kE2Record), kE2, page);
        expectTexts(kE2Texts);
        // Slot 37 is the first one past the E2 list. The E3 unit fills it, so a text here would
        // mean that the wrong layout was used.
        EXPECT_EQ(v(37), "---");
        EXPECT_TRUE(fx.has(StepShowParameters));
    }
}

TEST_F(MP70DecoderTest, E3RecordOnTheListAndGraphPages)
{
    run(record(85, kE3Record), kE3, 0);
    expectTexts(kE3Texts);
    EXPECT_EQ(v(97), "---");

    data = EngineData();
    run(record(85, kE3Record), kE3, 1);
    for (const SlotText& e : kE3Texts) {
        if (e.Slot != 76 && e.Slot != 95) {
            EXPECT_EQ(v(e.Slot), e.Text) << "slot " << e.Slot;
        }
    }
    EXPECT_EQ(v(76), "Основной");
    EXPECT_EQ(v(95), "Россия");
}

struct PageWord
{
    size_t Byte;
    uint8_t Value;
    int Slot;
    int Page;
    const char* Text;
};

TEST_F(MP70DecoderTest, LaunchCharacteristicAndChassisWordsFollowThePage)
{
    // With all other bytes zero, 0x80 in byte 33 switches slot 95 and 0x10 in byte 34 switches
    // slot 76. Page 1 gets the full word; pages 0, 4 and 5 get the short one.
    const PageWord cases[] = {
        {33, 0x80, 95, 1, "Россия"}, {33, 0x80, 95, 0, "RUS"},
        {33, 0x80, 95, 4, "RUS"},    {33, 0x00, 95, 1, "Европа"},
        {33, 0x00, 95, 0, "EUR"},    {34, 0x10, 76, 1, "Основной"},
        {34, 0x10, 76, 0, "Осн."},   {34, 0x00, 76, 1, "Альтернативный"},
        {34, 0x00, 76, 5, "Альт."},
    };
    for (const PageWord& c : cases) {
        run(record(85, {{c.Byte, c.Value}}), kE3, c.Page);
        EXPECT_EQ(v(c.Slot), c.Text) << c.Slot << " on page " << c.Page;
    }
}

TEST_F(MP70DecoderTest, CylinderFillingAndTheEngineAtRest)
{
    // 1000 rpm and 30 kg/h: 30 000 000 / 120 000.
    run(record(38, {{17, 25}, {26, 120}}), kE2);
    // Byte 17 gives 25 x 40 = 1000 rpm and byte 26 gives 120 / 4 = 30 kg/h, so the divisor is 1000
    // x 120. On this unit both slots carry the result.
    EXPECT_EQ(v(36), "250,0");
    EXPECT_EQ(v(96), "250,0");

    // The E3 unit shows its knock level in slot 36 and the filling in slot 96 only.
    run(record(85, {{17, 25}, {26, 120}, {56, 0x40}}), kE3);
    EXPECT_EQ(v(36), "156");
    EXPECT_EQ(v(96), "250,0");

    // Engine at rest: no division, and the ignition limits apply whatever the 10 rpm speed says.
    data.Limits.ToleranceFlag[3] = 1;
    // Index 0 is the lower limit and index 1 the upper one. They have to be in place before run,
    // because the check is part of decoding the record.
    data.Limits.Tolerance[ConditionIgnition][0][3] = 12.8f;
    data.Limits.Tolerance[ConditionIgnition][1][3] = 14.5f;
    // Byte 17 carries the speed in steps of 40 and byte 21 in steps of 10, so slot 12 can read 80
    // x 10 = 800 while slot 9 reads 0. Slot 9 is the one that counts for both the division and the
    // condition. 100 x 0.0943 = 9,43 lies below 12.8 and raises the alarm.
    run(record(38, {{17, 0}, {21, 80}, {26, 120}, {11, 100}}), kE2);
    for (int k : {9, 36, 96})
        EXPECT_EQ(v(k), "0") << k;
    EXPECT_EQ(v(12), "800");
    EXPECT_EQ(v(3), "9,43");
    EXPECT_EQ(data.LimitAlarm[3], 1);
}

TEST_F(MP70DecoderTest, IdleConditionComesFromEachUnitsIdleFlag)
{
    data.Limits.ToleranceFlag[4] = 1;
    data.Limits.Tolerance[ConditionIdle][0][4] = 94;
    data.Limits.Tolerance[ConditionIdle][1][4] = 104;
    // 160 x 0.75 - 48 = 72 is below the idle range of 94 to 104, so the alarm on slot 4 tells
    // whether the idle limits were applied.
    const Bytes cold = {{12, 0xA0}, {17, 20}}; // 72 degrees at 800 rpm

    Bytes e2 = cold;
    e2[32] = 0x06;
    run(record(38, e2), kE2);
    EXPECT_EQ(v(23), "нет");
    EXPECT_EQ(v(24), "да");
    EXPECT_EQ(v(25), "вкл.");
    EXPECT_EQ(data.LimitAlarm[4], 1);

    // The E3 unit's idle flag is slot 59; its slot 24 is the catalyst ageing factor.
    Bytes e3 = cold;
    e3[32] = 0x02;
    // 255 makes the ageing factor in slot 24 nonzero. If idle were taken from slot 24, as on the
    // E2 unit, the alarm would stay on in the last run, where the flag in byte 32 is clear.
    e3[36] = 0xFF;
    run(record(85, e3), kE3);
    EXPECT_EQ(v(59), "да");
    EXPECT_EQ(data.LimitAlarm[4], 1);
    e3[32] = 0x00;
    run(record(85, e3), kE3);
    EXPECT_EQ(data.LimitAlarm[4], 0);
}

TEST_F(MP70DecoderTest, SameByteDifferentFormsPerUnit)
{
    // Canister purge: whole percent on the E3 unit, one decimal on the E2 unit.
    run(record(85, {{31, 0x80}}), kE3);
    EXPECT_EQ(v(22), "50");
    run(record(38, {{31, 0x80}}), kE2);
    EXPECT_EQ(v(22), "50,0");

    // Warm-up factor: the quotient 32767 / 16384 is cut to 1 and shown with two decimals.
    run(record(85, {{66, 0x7F}, {67, 0xFF}}), kE3);
    EXPECT_EQ(v(45), "1,00");
}

TEST_F(MP70DecoderTest, ShortRecordReadsZerosPastItsEnd)
{
    // Byte 18 is the last one sent. The zeros standing in for the rest still go through each
    // formula, so a value with an offset does not read 0: slot 13 gives 0 - 128 = -128.
    run(record(19, kE3Record), kE3);
    EXPECT_EQ(v(0), "3");
    EXPECT_EQ(v(9), "800");
    EXPECT_EQ(v(10), "0,00"); // the low byte 19 is missing
    EXPECT_EQ(v(13), "-128");
    EXPECT_EQ(v(20), "-4,10"); // (0 - 65536) x 0.0000625
    EXPECT_EQ(v(47), "-65,5"); // (0 - 65536) x 0.001
    EXPECT_EQ(v(40), "108,0");
    // The speed of 800 did arrive, so the filling is calculated from zero flow and reads 0,0, not
    // the bare 0 written for an engine at rest.
    EXPECT_EQ(v(96), "0,0");
    EXPECT_EQ(v(59), "нет");
    EXPECT_EQ(v(95), "EUR");
}

TEST_F(MP70DecoderTest, OtherUnitsAndPagesLeaveTheTextsAlone)
{
    // All four runs work on the same data, so a write by one of them is still there for the checks
    // at the end.
    run(record(85, kE3Record), 8);
    run(record(85, kE3Record), 5);
    run(record(85, kE3Record), kE3, 2);
    run(record(85, kE3Record), kE3, 3);
    for (int k : {0, 9, 36, 95, 96})
        EXPECT_EQ(v(k), "---") << k;
}

// --- memory reads ----------------------------------------------------------------------------------------

struct MemoryCase
{
    int Unit;
    int Block;
    uint8_t Byte;
    int Row; // -1: no row is written
    const char* Text;
};

TEST_F(MP70DecoderTest, MemoryReadGoesToTheRowOfItsBlock)
{
    // The answer holds one raw byte and no address, so the row comes from ctx.MemoryBlock: block n
    // goes to row n - 1, up to block 6 on the E2 unit and block 8 on the E3 unit. The scale
    // depends on unit and block: in block 6, 255 reads 255 x 5 / 256 = 4,980 on the E2 unit but
    // 1,150 on the E3 unit.
    const MemoryCase cases[] = {
        {kE2, 1, 255, 0, "24,310"}, {kE3, 1, 255, 0, "24,310"},  {kE2, 2, 128, 1, "2,500"},
        {kE3, 4, 51, 3, "0,996"},   {kE2, 5, 255, 4, "1,150"},   {kE2, 6, 255, 5, "4,980"},
        {kE3, 6, 255, 5, "1,150"},  {kE3, 7, 255, 6, "4,980"},   {kE3, 8, 0, 7, "0,000"},
        {kE2, 0, 255, -1, nullptr}, {kE2, 7, 255, -1, nullptr},  {kE2, 8, 255, -1, nullptr},
        {kE3, 9, 255, -1, nullptr}, {kE3, -1, 255, -1, nullptr}, {7, 1, 255, -1, nullptr},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.Unit << " block " << c.Block);
        // Puts the ADC rows back to "---", since each case expects that text in all rows but its
        // own.
        data.resetGridStores();
        ctx.MemoryBlock = c.Block;
        run({0x63, c.Byte}, c.Unit);
        for (int row = 0; row < enginemodel::kAdcTexts; ++row)
            EXPECT_EQ(data.AdcText[static_cast<size_t>(row)], row == c.Row ? c.Text : "---") << row;
    }
}

TEST_F(MP70DecoderTest, TheAdcGridShowsTheReadsAfterTheNextLiveRecord)
{
    // Block 6 belongs to row 5, so the grid needs six rows before the text can be shown.
    data.StringGrid2.setRowCount(6);
    ctx.MemoryBlock = 6;
    const DecodeEffects read = run({0x63, 0xFF}, kE2);
    // The read only stores its text in AdcText and asks for no redraw. The live record that
    // follows carries it over into the grid.
    EXPECT_FALSE(read.has(StepAdcGrid));
    EXPECT_EQ(data.StringGrid2.at(5), "---");
    run(record(38, kE2Record), kE2);
    EXPECT_EQ(data.StringGrid2.at(5), "4,980");
}

// --- routine answers -------------------------------------------------------------------------------------

struct RoutineCase
{
    uint8_t Sid;
    int Page;
    uint8_t Selected;
    const char* Label3;
    const char* Label4;
};

TEST_F(MP70DecoderTest, RoutineAnswersWriteThePagesActuatorLabel)
{
    // A 0x71 answer gives on or off according to the selected id, has no text for ids such as 0x70
    // and 0x31, and writes nothing on pages 4 and 5. A 0x72 answer gives one text whatever the id,
    // on pages 0, 1 and 4 but not 2. Page 1 uses Label4, the other writing pages Label3.
    const RoutineCase cases[] = {
        {0x71, 0, 0x17, "Выключено", "---"},   {0x71, 0, 0x35, "Выключено", "---"},
        {0x71, 0, 0x46, "Включено", "---"},    {0x71, 0, 0x21, "Включено", "---"},
        {0x71, 0, 0x70, "---", "---"},         {0x71, 0, 0x31, "---", "---"},
        {0x71, 1, 0x16, "---", "Выключено"},   {0x71, 1, 0x03, "---", "Включено"},
        {0x71, 4, 0x17, "---", "---"},         {0x71, 5, 0x46, "---", "---"},
        {0x72, 1, 0x70, "---", "Управл. ЭБУ"}, {0x72, 0, 0x17, "Управл. ЭБУ", "---"},
        {0x72, 4, 0x00, "Управл. ЭБУ", "---"}, {0x72, 2, 0x17, "---", "---"},
    };
    for (const RoutineCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(c.Sid) << " page " << c.Page << " id " << int(c.Selected));
        data = EngineData();
        // The selection that does not belong to the page is set to 0x70, an id without a 0x71
        // text. A decoder reading the wrong one of the two fields would leave the expected label
        // unwritten.
        ctx.SelectedActuator = c.Page == 1 ? 0x70 : c.Selected;
        ctx.SelectedActuatorG = c.Page == 1 ? c.Selected : 0x70;
        const DecodeEffects fx = run({c.Sid, c.Selected}, kE3, c.Page);
        EXPECT_EQ(data.Label3, c.Label3);
        EXPECT_EQ(data.Label4, c.Label4);
        // The label step has to be asked for exactly when one of the labels was written.
        EXPECT_EQ(fx.has(StepActuatorLabels),
                  std::string(c.Label3) != "---" || std::string(c.Label4) != "---");
    }
}

TEST_F(MP70DecoderTest, RoutineAnswersOfOtherUnitsChangeNothing)
{
    // 0x17 does give a label on the E3 unit, so Label3 stays at "---" here because of the unit
    // codes alone.
    ctx.SelectedActuator = 0x17;
    run({0x71, 0x17}, 8, 0);
    run({0x72, 0x17}, 10, 0);
    EXPECT_EQ(data.Label3, "---");
}

} // namespace
