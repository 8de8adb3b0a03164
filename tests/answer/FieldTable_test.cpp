/*
 * Checks how table rows turn the bytes of an answer into display texts. A row names a slot, a raw
 * field and a form such as integer, fixed, hex, text or choice. raw() reads the number and shown()
 * gives the text, or nothing when the slot is to keep its own. apply() writes into an array of
 * slots, while texts() returns slot and text pairs for the record whose first two bytes match.
 * They differ on short answers: apply() takes missing bytes as zero, texts() gives nothing.
 */
#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/EngineModel.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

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

// Gives the rows above bytes with known results. It is 40 bytes long so that the last row, four
// bytes from offset 36, just fits.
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
    // 0x7D is 125, and 125 - 40 = 85.
    EXPECT_EQ(data.ValueText[0], "85");
    // 0xFF is -1 as a signed byte, and -1 / 256 rounds to -0,004. The decimal mark is a comma, and
    // the last argument of fixed() is the number of decimals.
    EXPECT_EQ(data.ValueText[1], "-0,004");
    EXPECT_EQ(data.ValueText[3], "800");
    // The bias goes in before the division: (128 + 128) / 256 = 1.
    EXPECT_EQ(data.ValueText[7], "1,000");
    EXPECT_EQ(data.ValueText[8], "-7,5");
    // Add comes after the factor: 190 * 0.05 + 5.2 = 14.7.
    EXPECT_EQ(data.ValueText[10], "14,7");
    // E8 03 is 0x03E8 = 1000 low byte first, times 0.008.
    EXPECT_EQ(data.ValueText[12], "8,00");
    EXPECT_EQ(data.ValueText[14], "1,67");
    EXPECT_EQ(data.ValueText[33], "AB12");
    // Byte 4 is 0x02, so bit 1 is set and bit 0 is clear.
    EXPECT_EQ(data.ValueText[18], kYes);
    EXPECT_EQ(data.ValueText[17], kNo);
    EXPECT_EQ(data.ValueText[40], "-200");
    EXPECT_EQ(data.ValueText[41], "2147483649 x"); // assembled unsigned, no overflow
    EXPECT_EQ(data.ValueText[2], "---");           // untouched
}

TEST(FieldTable, ShortRecordReadsZerosPastItsEnd)
{
    // The record ends at byte 21. Slot 12 reads bytes 22 and 23 and gets 0, while slot 0 reads a
    // received zero and shows only its bias, -40.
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
    // 299 is the last slot and 300 the first one outside. The rows with -1 and 300 must not write,
    // nor stop the row after them.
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
    // Low byte first, 80 00 is 0x0080 and stays positive.
    EXPECT_EQ(FieldTable::raw(p, sle16(2)), 128);
    EXPECT_EQ(FieldTable::raw(p, le32(4)), 0x7FFFFFFF);
    // An unsigned four-byte field keeps its top bit as value, so raw() must return more than 32
    // bits.
    EXPECT_EQ(FieldTable::raw(p, be32(4)), 0xFFFFFF7Fll);
}

// Names even numbers only. The null pointer for odd ones makes the computed row give no text, so
// the slot is kept.
const char* evenOrNothing(uint32_t raw)
{
    return raw % 2 == 0 ? "even" : nullptr;
}

// The value 2 has no name, which lets the tests reach the fallback text and the keeping rows.
constexpr FieldChoice kLevels[] = {{0, "low"}, {1, "mid"}, {3, "high"}};
// In firstBit() rows the number is a bit position, and the order of the list decides when several
// bits are set.
constexpr FieldChoice kMotion[] = {{0, "down"}, {1, "up"}};

struct FormCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    FieldRow Row;
    std::optional<std::string> Text; // nothing: the slot keeps its text
};

// The forms the units' records use, on one record: 5A 80 'A' 'B' 00 'C' 12 AB 05 B4 81 01.
class FieldForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(FieldForms, GiveTheirText)
{
    const AnswerPayload p{0x5A, 0x80, 'A', 'B', 0x00, 'C', 0x12, 0xAB, 0x05, 0xB4, 0x81, 0x01};
    EXPECT_EQ(FieldTable::shown(p, GetParam().Row), GetParam().Text);
    // text() turns "nothing" into an empty string, so only shown() tells a kept slot from an empty
    // text.
    EXPECT_EQ(FieldTable::text(p, GetParam().Row), GetParam().Text.value_or(""));
}

// Most bit cases read byte 9, 0xB4 = 1011 0100. Shifted by 4 and masked with 3 it gives 3, shifted
// by 1 it gives 2, unshifted 0. With 0xF0 in place it gives 0xB0 = 176. The seven-bit halves 0x81
// and 0x01 each give 1, so 1 * 128 + 1 = 129.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldForms,
    ::testing::Values(
        FormCase{"TextEndsAtZero", text(0, 2, 4), "AB"}, FormCase{"TextCut", text(0, 2, 2), "AB"},
        FormCase{"TextPastTheEnd", text(0, 11, 5), "?"}, FormCase{"HexBytes", hexBytes(0, 6, 3), "12AB05"},
        FormCase{"TextWithoutControlBytes", text(0, 6, 3), "?\u00AB?"},
        FormCase{"HexBytesWithDots", hexBytes(0, 6, 3, "."), "12.AB.05"},
        FormCase{"HexBytesPastTheEnd", hexBytes(0, 11, 2), "0100"},
        FormCase{"ShiftAndMask", integer(0, bitsOf(9, 4, 3)), "3"},
        FormCase{"MaskInPlace", integer(0, bitsOf(9, 0, 0xF0)), "176"},
        FormCase{"SevenBitHalves", integer(0, seven14(10)), "129"},
        FormCase{"BitFromShift", bit(0, 8, 2, "set", "clear"), "set"},
        FormCase{"ChoiceNamed", choice(0, bitsOf(9, 4, 3), kLevels, "?"), "high"},
        FormCase{"ChoiceOther", choice(0, bitsOf(9, 1, 3), kLevels, "?"), "?"},
        FormCase{"ChoiceKeeps", keeping(choice(0, u8(7), kLevels, {})), std::nullopt},
        FormCase{"Word", word(0, "---"), "---"},
        FormCase{"FirstBitFirstListed", firstBit(0, bitsOf(9, 4, 3), kMotion, "stop"), "down"},
        FormCase{"FirstBitSecond", firstBit(0, bitsOf(9, 1, 3), kMotion, "stop"), "up"},
        FormCase{"FirstBitNone", firstBit(0, bitsOf(9, 0, 3), kMotion, "stop"), "stop"},
        FormCase{"FirstBitKeeps", keeping(firstBit(0, bitsOf(9, 0, 3), kMotion, {})), std::nullopt},
        FormCase{"Computed", computed(0, u8(8), evenOrNothing), std::nullopt},
        FormCase{"ComputedNames", computed(0, u8(9), evenOrNothing), "even"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.Name); });

TEST(FieldTable, RecordsGiveTheRowsOfTheAnswersKind)
{
    static constexpr FieldRow status[] = {integer(3, u8(2)), keeping(choice(5, u8(3), kLevels, {})),
                                          integer(1, u8(3))};
    static constexpr FieldRow other[] = {integer(9, u8(2))};
    static constexpr FieldRecord records[] = {{0x61, 0x01, status}, {0x61, 0x02, other}};
    // Byte 3 is 9, which is no level, so the keeping row for slot 5 leaves no pair. The others
    // come in row order, not by slot number.
    EXPECT_EQ(FieldTable::texts(records, AnswerPayload{0x61, 0x01, 7, 9}), (SlotTexts{{3, "7"}, {1, "9"}}));
    EXPECT_EQ(FieldTable::texts(records, AnswerPayload{0x61, 0x02, 7}), (SlotTexts{{9, "7"}}));
    EXPECT_TRUE(FieldTable::texts(records, AnswerPayload{0x62, 0x01, 7}).empty());
    EXPECT_TRUE(FieldTable::texts(records, AnswerPayload{0x61, 0x03, 7}).empty());
}

// A record shorter than its rows read is another unit's: none of its bytes, nor the zeros past its end, is a
// value. A text field may end early.
TEST(FieldTable, RecordShorterThanItsRowsGivesNothing)
{
    static constexpr FieldRow status[] = {integer(3, u8(2)), integer(1, le16(3)), text(2, 5, 8)};
    static constexpr FieldRecord records[] = {{0x61, 0x01, status}};
    // The word at offset 3 ends the required part at 5 bytes. The text at offset 5 does not count
    // towards it.
    EXPECT_EQ(FieldTable::length(status), 5u);
    EXPECT_TRUE(FieldTable::texts(records, AnswerPayload{0x61, 0x01, 7}).empty());
    EXPECT_TRUE(FieldTable::texts(records, AnswerPayload{0x61, 0x01, 7, 9}).empty());
    // With exactly five bytes the text field is empty, but its slot is still listed and so gets
    // cleared.
    EXPECT_EQ(FieldTable::texts(records, AnswerPayload{0x61, 0x01, 7, 9, 0}),
              (SlotTexts{{3, "7"}, {1, "9"}, {2, ""}}));
    EXPECT_EQ(FieldTable::texts(records, AnswerPayload{0x61, 0x01, 7, 9, 0, 'A'}),
              (SlotTexts{{3, "7"}, {1, "9"}, {2, "A"}}));
}

TEST(FieldTable, ApplyLeavesTheSlotsOfRowsThatKeep)
{
    // Byte 2 is 1 and has a name, byte 3 is 2 and has none.
    constexpr FieldRow rows[] = {keeping(choice(0, u8(2), kLevels, {})),
                                 keeping(choice(1, u8(3), kLevels, {}))};
    std::array<std::string, 2> texts{"old", "old"};
    FieldTable::apply(rows, AnswerPayload{0x61, 0x01, 1, 2}, texts);
    EXPECT_EQ(texts[0], "mid");
    EXPECT_EQ(texts[1], "old");
}

} // namespace
