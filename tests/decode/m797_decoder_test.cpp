#include "DecodeFixture.h"
#include "decode/AnswerDispatch.h"
#include "decode/M797Decoder.h"
#include "sim/Hex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A full live record (74 bytes) with every field set; the comments give the byte number of the first
// byte on each line.
const char* const kRecord =
    "61 01 03 A0 B4 58 BE 28 10 14"  // 0: 61 01, trouble codes, temperatures, supply, speed, throttle, rpm
    " 00 64 F0 10 0C 80 28 40 01 2C" // 10: air flow, advance -12, retard -12, load, altitude, injection
    " 50 23 19 00 80 00 60 80 00 10" // 20: idle speed, stepper, idle air, idle adaptation -100 %, sensor
    " 00 40 00 80 00 64 00 0A 00 01" // 30
    " 00 02 01 00 00 04 01 07 03 E8" // 40: misfire counters, time since reset
    " 0A F3 03 E8 25 C0 00 20 00 80" // 50: checksum 0AF3, fuel, test flags, idle torque
    " 00 FF C0 EE 81 90 05 50 60 19" // 60: learning, flag bytes 64..66, the tail of codes 6, 13, 34
    " CE 80 C0 00";                  // 70

AnswerPayload payloadOf(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SimHex::parse(hex, bytes)) << hex;
    return AnswerPayload(bytes);
}

// The record with byte `at` replaced.
AnswerPayload withByte(size_t at, uint8_t value)
{
    std::vector<uint8_t> bytes;
    SimHex::parse(kRecord, bytes);
    bytes.at(at) = value;
    return AnswerPayload(bytes);
}

// Slots 0..51 of every code.
constexpr SlotText kCommon[] = {
    {0, "3"},      {1, "72,00"}, {2, "87,00"}, {3, "18,00"},  {4, "14,00"},    {5, "50,0"},    {6, "6,3"},
    {7, "800"},    {8, "10,00"}, {9, "-12,0"}, {10, "-12,0"}, {11, "75,00"},   {12, "30,00"},  {13, "1,00"},
    {14, "4,00"},  {15, "800"},  {16, "35"},   {17, "10,00"}, {18, "-100,00"}, {19, "0,300"},  {20, "1,000"},
    {21, "1,000"}, {22, "25,0"}, {23, "2,50"}, {24, "57,6"},  {25, "5,8"},     {26, "1"},      {27, "2"},
    {28, "256"},   {29, "4"},    {30, "263"},  {31, "100,0"}, {32, "2,15"},    {33, "-50,00"}, {34, "25,00"},
    {35, "1,000"}, {36, "-3,0"}, {37, "да"},   {38, "нет"},   {43, "нет"},     {44, "да"},     {45, "нет"},
    {46, "нет"},   {47, "да"},   {48, "нет"},  {49, "нет"},   {50, "да"},      {51, "да"},
};

constexpr SlotText kCode5[] = {
    {52, "0AF3"}, {53, "Осн."},  {54, "EUR"}, {55, "да"},  {56, "да"},    {57, "да"},
    {58, "нет"},  {59, "104,2"}, {60, "---"}, {67, "---"}, {68, "104,2"},
};

constexpr SlotText kCodes6To34[] = {
    {52, "нет"},   {53, "да"},    {54, "нет"},   {55, "800"},  {56, "0,300"}, {57, "1,00"},
    {58, "-0,50"}, {59, "0,500"}, {60, "3,125"}, {61, "0AF3"}, {62, "Осн."},  {63, "EUR"},
    {64, "да"},    {65, "да"},    {66, "да"},    {67, "нет"},  {68, "104,2"},
};

struct M797Record : DecodeFixture
{
    M797Record() { M797Decoder::registerIn(dispatch); }
};

TEST_F(M797Record, FullRecordOfEveryCode)
{
    for (int code : {5, 6, 13, 34}) {
        SCOPED_TRACE(code);
        data = EngineData();
        const DecodeEffects fx = run(payloadOf(kRecord), code);
        expectSlots(kCommon);
        if (code == 5)
            expectSlots(kCode5);
        else
            expectSlots(kCodes6To34);
        EXPECT_EQ(v(69), "---");
        EXPECT_TRUE(fx.has(StepShowParameters));
    }
}

TEST_F(M797Record, ChassisAndLaunchWordsFollowThePageShown)
{
    struct Case
    {
        int Code, Page;
        uint8_t Byte65;
        int Slot;
        const char *Chassis, *Launch;
    };
    const Case cases[] = {
        {5, 1, 0x90, 53, "Основной", "Европа"},        {5, 0, 0x90, 53, "Осн.", "EUR"},
        {5, 1, 0x00, 53, "Альтернативный", "Россия"},  {5, 0, 0x00, 53, "Альт.", "RUS"},
        {6, 1, 0x90, 62, "Основной", "Европа"},        {13, 0, 0x90, 62, "Осн.", "EUR"},
        {34, 1, 0x00, 62, "Альтернативный", "Россия"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.Code << " page " << c.Page);
        data = EngineData();
        run(withByte(65, c.Byte65), c.Code, c.Page);
        EXPECT_EQ(v(c.Slot), c.Chassis);
        EXPECT_EQ(v(c.Slot + 1), c.Launch);
        // The same bits are the fuel cut-off and canister purge flags.
        EXPECT_EQ(v(47), c.Byte65 ? "да" : "нет");
        EXPECT_EQ(v(50), c.Byte65 ? "да" : "нет");
    }
    // Codes 6, 13, 34: slot 53 is the downstream sensor feedback of byte 66 bit 2, not a word.
    run(withByte(66, 0x00), 6, 1);
    EXPECT_EQ(v(53), "нет");
}

TEST_F(M797Record, WordsReadThePageWhenTheyAreDecoded)
{
    std::atomic<int> page{1};
    ctx.LivePage = &page;
    run(payloadOf(kRecord), 6, 0);
    EXPECT_EQ(v(62), "Основной");
    page = 0;
    run(payloadOf(kRecord), 6, 1);
    EXPECT_EQ(v(62), "Осн.");
}

TEST_F(M797Record, EngineAtRestGivesNoAirCharge)
{
    for (int code : {5, 6}) {
        data = EngineData();
        run(withByte(9, 0x00), code);
        EXPECT_EQ(v(7), "0");
        EXPECT_EQ(v(68), "0");
        if (code == 5) {
            EXPECT_EQ(v(59), "0");
        } else {
            EXPECT_EQ(v(59), "0,500");
        }
    }
}

TEST_F(M797Record, ShortRecordReadsZerosPastItsEnd)
{
    // 61 01 and 20 data bytes: bytes 2..21.
    const std::string shortRecord = std::string(kRecord).substr(0, 22 * 3 - 1);
    for (int code : {5, 34}) {
        SCOPED_TRACE(code);
        data = EngineData();
        run(payloadOf(shortRecord), code);
        expectSlots(std::span(kCommon).first(17)); // slots 0..16 from the bytes sent
        const SlotText zeros[] = {{17, "0,00"}, {18, "0,00"}, {19, "-0,200"}, {26, "0"},   {32, "0,00"},
                                  {36, "0,0"},  {37, "нет"},  {44, "нет"},    {51, "нет"}, {68, "104,2"}};
        expectSlots(zeros);
        EXPECT_EQ(v(code == 5 ? 52 : 61), "0000");
        EXPECT_EQ(v(code == 5 ? 54 : 63), "RUS");
    }
    EXPECT_EQ(v(60), "-6,250");
}

TEST_F(M797Record, OtherUnitsRecordsChangeNothing)
{
    for (int code : {1, 4, 7, 10, 29, 33})
        run(payloadOf(kRecord), code);
    DecodeEffects fx;
    ctx.UnitCode = 8;
    M797Decoder::decode(payloadOf(kRecord), ctx, data, fx);
    for (int slot = 0; slot < 70; ++slot)
        EXPECT_EQ(v(slot), "---") << slot;
    EXPECT_FALSE(fx.has(StepShowParameters));
}

TEST_F(M797Record, IdleConditionComesFromEngineSpeedAndIdleFlag)
{
    // Coolant 87 against 90..105 at idle.
    data.Limits.ToleranceFlag[2] = 1;
    data.Limits.Tolerance[ConditionIdle][0][2] = 90;
    data.Limits.Tolerance[ConditionIdle][1][2] = 105;
    run(payloadOf(kRecord), 13); // 800 rpm, idle flag set
    EXPECT_EQ(data.LimitAlarm[2], 1);
    run(withByte(64, 0x80), 13); // idle flag clear: no condition
    EXPECT_EQ(data.LimitAlarm[2], 0);
}

} // namespace
