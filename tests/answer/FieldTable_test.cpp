#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "engine/decode/EngineModel.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// A record in the manner of the first engine family: temperature, speed, factors, words, a checksum.
constexpr std::array kRows{
    integer(0, u8(10), {.Bias = -40}),
    fixed(1, s8(11), {.Div = 256}, 4, 3),
    integer(3, u8(13), {.Mul = 40}),
    fixed(7, u8(17), {.Bias = 128, .Div = 256}, 4, 3),
    fixed(8, s8(18), {.Mul = 0.5}, 4, 1),
    fixed(10, u8(20), {.Mul = 0.05, .Add = 5.2}, 3, 1),
    fixed(12, le16(22), {.Mul = 0.008}, 5, 2),
    fixed(14, le16(26), {.Div = 6}, 6, 2),
    hex(33, le16(32)),
    bit(18, 4, 1, kYes, kNo),
    bit(17, 4, 0, kYes, kNo),
    integer(40, sbe16(34)),
    integer(41, be32(36), {}, " x"),
};

AnswerPayload record()
{
    std::array<uint8_t, 40> b{};
    b[0] = 0x61;
    b[1] = 0x01;
    b[4] = 0x02;
    b[10] = 0x7D;
    b[11] = 0xFF;
    b[13] = 0x14;
    b[17] = 0x80;
    b[18] = 0xF1;
    b[20] = 0xBE;
    b[22] = 0xE8;
    b[23] = 0x03;
    b[26] = 0x0A;
    b[32] = 0x12;
    b[33] = 0xAB;
    b[34] = 0xFF;
    b[35] = 0x38;
    b[36] = 0x80;
    b[39] = 0x01;
    return AnswerPayload(b);
}

TEST(FieldTable, RowsBecomeTheirTexts)
{
    EngineData data;
    FieldTable::apply(kRows, record(), data.ValueText);
    EXPECT_EQ(data.ValueText[0], "85");
    EXPECT_EQ(data.ValueText[1], "-0,004");
    EXPECT_EQ(data.ValueText[3], "800");
    EXPECT_EQ(data.ValueText[7], "1,000");
    EXPECT_EQ(data.ValueText[8], "-7,5");
    EXPECT_EQ(data.ValueText[10], "14,7");
    EXPECT_EQ(data.ValueText[12], "8,00");
    EXPECT_EQ(data.ValueText[14], "1,67");
    EXPECT_EQ(data.ValueText[33], "AB12");
    EXPECT_EQ(data.ValueText[18], kYes);
    EXPECT_EQ(data.ValueText[17], kNo);
    EXPECT_EQ(data.ValueText[40], "-200");
    EXPECT_EQ(data.ValueText[41], "2147483649 x"); // assembled unsigned, no overflow
    EXPECT_EQ(data.ValueText[2], "---");           // untouched
}

TEST(FieldTable, ShortRecordReadsZerosPastItsEnd)
{
    std::array<uint8_t, 22> b{};
    b[0] = 0x61;
    b[1] = 0x01;
    b[4] = 0x02;
    b[13] = 0x14;
    EngineData data;
    FieldTable::apply(kRows, AnswerPayload(b), data.ValueText);
    EXPECT_EQ(data.ValueText[0], "-40");
    EXPECT_EQ(data.ValueText[12], "0,00");
    EXPECT_EQ(data.ValueText[33], "0000");
    EXPECT_EQ(data.ValueText[18], kYes);
    EXPECT_EQ(data.ValueText[3], "800");
}

TEST(FieldTable, SlotsOutsideTheArrayAreSkipped)
{
    constexpr std::array rows{integer(-1, u8(2)), integer(300, u8(2)), integer(299, u8(2))};
    EngineData data;
    FieldTable::apply(rows, AnswerPayload{0x61, 0x01, 0x07}, data.ValueText);
    EXPECT_EQ(data.ValueText[299], "7");
}

TEST(FieldTable, RawFieldsAreSignExtendedFromTheirWidth)
{
    const AnswerPayload p{0x61, 0x01, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(FieldTable::raw(p, s8(2)), -128);
    EXPECT_EQ(FieldTable::raw(p, sbe16(2)), -32768);
    EXPECT_EQ(FieldTable::raw(p, sle16(2)), 128);
    EXPECT_EQ(FieldTable::raw(p, le32(4)), 0x7FFFFFFF);
    EXPECT_EQ(FieldTable::raw(p, be32(4)), 0xFFFFFF7Fll);
}

} // namespace
