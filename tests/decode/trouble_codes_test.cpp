/*
 * Feeds raw answer bytes and a unit number to decodeTroubleCodes and compares the table rows that
 * come back. An answer is 0x58, a count byte, then three bytes per record: high, low and status.
 * The helpers stack: code() builds a one-record answer, single() expects one row, decode() expects
 * a result, and answer() wraps the bytes. The unit number selects the table that decides both the
 * P prefix and the description. An empty optional means an unusable answer, which is different
 * from the one row given for a zero count.
 */
#include "decode/TroubleCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

AnswerPayload answer(const std::vector<uint8_t>& bytes)
{
    // The span views the caller's vector. Temporaries passed by the tests live to the end of the
    // full expression, so they outlast the decode call.
    return AnswerPayload(std::span<const uint8_t>(bytes));
}

const std::string kCurrent = "тек.";
// Latin letters that look like Cyrillic ones: retyping the word in Cyrillic changes its bytes and
// every comparison with it.
const std::string kStored = "coxp.";
const std::string kUnknown = "Неизвестная ошибка";
const std::string kNoErrors = "Ошибок нет";

std::vector<TroubleCodeRow> decode(const std::vector<uint8_t>& payload, int unit)
{
    auto rows = decodeTroubleCodes(answer(payload), unit);
    EXPECT_TRUE(rows.has_value());
    // A missing result is reported above and becomes an empty list, so the test goes on without an
    // exception.
    return rows.value_or(std::vector<TroubleCodeRow>{});
}

TroubleCodeRow single(const std::vector<uint8_t>& payload, int unit)
{
    auto rows = decode(payload, unit);
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? TroubleCodeRow{} : rows[0];
}

// Answer 58 01 hi lo status.
TroubleCodeRow code(uint8_t high, uint8_t low, int unit, uint8_t status = 0x60)
{
    // The default status 0x60 has both 0x40 and 0x20 set, so a row carries both words unless a
    // test passes another status.
    return single({0x58, 0x01, high, low, status}, unit);
}

TEST(TroubleCodes, StoredWordIsLatin)
{
    EXPECT_EQ(kStored, std::string("\x63\x6F\x78\x70\x2E"));
}

TEST(TroubleCodes, OneCodePerUnitGroup)
{
    struct Case
    {
        int unit;
        TroubleCodeRow row;
    };
    const Case cases[] = {
        {8, {"P0102", kCurrent, kStored, "Низкий уровень сигнала с датчика расхода воздуха"}},
        {5,
         {"P0102", kCurrent, kStored, "Датчик массового расхода воздуха, низкий уровень выходного сигнала"}},
        {27, {"0102", kCurrent, kStored, kUnknown}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code(0x01, 0x02, c.unit), c.row) << c.unit;
}

// Each group's units see their own table's text; units outside both groups see none.
TEST(TroubleCodes, EveryUnitCodeReadsItsGroupsTable)
{
    const std::string first = "Низкий уровень сигнала с датчика расхода воздуха";
    const std::string second = "Датчик массового расхода воздуха, низкий уровень выходного сигнала";
    // The sweep includes the gaps between the groups: 0, 15 to 27, 35 to 41, 45 and 46 must give
    // the bare code.
    for (int unit = 0; unit <= 46; ++unit) {
        SCOPED_TRACE(unit);
        const auto row = code(0x01, 0x02, unit);
        const bool group1 = unit == 1 || unit == 2 || (unit >= 7 && unit <= 9) || unit == 11 || unit == 12;
        const bool group2 = (unit >= 3 && unit <= 6) || unit == 10 || unit == 13 || unit == 14 ||
                            (unit >= 28 && unit <= 34) || (unit >= 42 && unit <= 44);
        EXPECT_EQ(row.Code, group1 || group2 ? "P0102" : "0102");
        EXPECT_EQ(row.Description, group1 ? first : group2 ? second : kUnknown);
    }
}

TEST(TroubleCodes, CodeMissingFromTheUnitsTableKeepsTheBareHexText)
{
    // Status 0x00 leaves both word cells empty, while the unlisted code still yields a row.
    EXPECT_EQ(single({0x58, 0x01, 0x04, 0x20, 0x00}, 1), (TroubleCodeRow{"0420", "", "", kUnknown}));
    EXPECT_EQ(code(0x01, 0x01, 9).Code, "0101");
    // Codes of the first group's table only.
    for (uint16_t c :
         {0x0263, 0x0266, 0x0269, 0x0272, 0x0325, 0x1171, 0x1172, 0x1500, 0x1600, 0x1620, 0x1621, 0x1622}) {
        // Unit 30 reads the second table. 0x1171 is sent as 0x11 and 0x71, and a length of four
        // shows that no P was added.
        const auto row = code(c >> 8, c & 0xFF, 30);
        EXPECT_EQ(row.Code.size(), 4u) << row.Code;
        EXPECT_EQ(row.Description, kUnknown) << row.Code;
    }
}

TEST(TroubleCodes, CodeTextForms)
{
    EXPECT_EQ(code(0xC0, 0x01, 42),
              (TroubleCodeRow{"PC001", kCurrent, kStored, "Неисправность информационной CAN-шины"}));
    EXPECT_EQ(code(0xC0, 0x01, 1).Code, "C001");
    // Hex digits are upper case and padded to four: 0x0A, 0xBC gives 0ABC.
    EXPECT_EQ(code(0x0A, 0xBC, 10).Code, "0ABC");
    EXPECT_EQ(code(0xFF, 0xFF, 10).Code, "FFFF");
    EXPECT_EQ(code(0x00, 0x00, 10).Code, "0000");
    EXPECT_EQ(code(0x21, 0x76, 3).Description,
              " Привод дроссельной заслонки: не произведена адаптация привода");
}

TEST(TroubleCodes, UnitDependentTexts)
{
    // A prefixed code can still lack a description: units 30 and 33 both show P0618, but only 33
    // has a text for it.
    EXPECT_EQ(code(0x06, 0x18, 30), (TroubleCodeRow{"P0618", kCurrent, kStored, kUnknown}));
    EXPECT_EQ(code(0x06, 0x18, 33),
              (TroubleCodeRow{"P0618", kCurrent, kStored, "Ошибка внешнего ПЗУ блока управления (ROM4)"}));
    EXPECT_EQ(code(0x01, 0x22, 28).Description,
              "Датчик положения дроссельной заслонки 1, низкий уровень выходного сигнала");
    EXPECT_EQ(code(0x01, 0x22, 4).Description,
              "Датчик положения дроссельной заслонки, низкий уровень выходного сигнала");
    EXPECT_EQ(code(0x06, 0x16, 33).Description, "Ошибка внешнего ПЗУ блока управления (ROM2)");
    EXPECT_EQ(code(0x06, 0x16, 10).Description, "Цепь управления реле стартера, замыкание на массу");
}

TEST(TroubleCodes, StatusWords)
{
    struct Case
    {
        uint8_t status;
        std::string current, stored;
    };
    // Only bits 0x40 and 0x20 matter, each on its own: 0x80 and 0x1F set neither, 0xFF sets both.
    const Case cases[] = {
        {0x60, kCurrent, kStored}, {0x40, kCurrent, ""}, {0x20, "", kStored}, {0x80, "", ""}, {0x1F, "", ""},
        {0xFF, kCurrent, kStored},
    };
    for (const auto& c : cases) {
        const auto row = code(0x01, 0x02, 8, c.status);
        EXPECT_EQ(row.Current, c.current) << int(c.status);
        EXPECT_EQ(row.Stored, c.stored) << int(c.status);
    }
}

TEST(TroubleCodes, RowsFollowTheRecordsInOrder)
{
    // After the count of 3 the records are 01 02 40, C0 01 20 and 06 18 00.
    const auto rows = decode({0x58, 0x03, 0x01, 0x02, 0x40, 0xC0, 0x01, 0x20, 0x06, 0x18, 0x00}, 33);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Code, "P0102");
    EXPECT_EQ(rows[0].Current, kCurrent);
    EXPECT_EQ(rows[1].Code, "PC001");
    EXPECT_EQ(rows[1].Stored, kStored);
    EXPECT_EQ(rows[2].Description, "Ошибка внешнего ПЗУ блока управления (ROM4)");
}

TEST(TroubleCodes, NoErrorsAnswerLeavesOneRowWithEmptyCells)
{
    // The message takes the code cell of the row.
    EXPECT_EQ(decode({0x58, 0x00}, 8), (std::vector<TroubleCodeRow>{{kNoErrors, "", "", ""}}));
    // Trailing bytes after a zero count are not codes.
    EXPECT_EQ(decode({0x58, 0x00, 0x01, 0x02, 0x60}, 8).size(), 1u);
}

TEST(TroubleCodes, CountIsBoundedByTheCompleteRecordsReceived)
{
    // Three announced, one and a half received.
    const auto rows = decode({0x58, 0x03, 0x01, 0x02, 0x60, 0x01, 0x03}, 8);
    // Five bytes follow the header: one whole record, and two bytes that are dropped.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Code, "P0102");

    // A full 500-byte buffer holds 166 complete records, whatever the count byte says.
    std::vector<uint8_t> full(500, 0);
    full[0] = 0x58;
    full[1] = 0xFF;
    // (500 - 2) / 3 = 166, below the 255 announced; all-zero records count as rows too.
    EXPECT_EQ(decode(full, 8).size(), 166u);
}

TEST(TroubleCodes, AnswersWithoutCountOrRecordsChangeNothing)
{
    EXPECT_FALSE(decodeTroubleCodes(answer(std::vector<uint8_t>{}), 8).has_value());
    EXPECT_FALSE(decodeTroubleCodes(answer(std::vector<uint8_t>{0x58}), 8).has_value());
    // Two records announced, but the first lacks its status byte, so no record is complete.
    EXPECT_FALSE(decodeTroubleCodes(answer(std::vector<uint8_t>{0x58, 0x02, 0x01, 0x02}), 8).has_value());
    // The count and record are well formed here; the first byte alone, not being 0x58, rules the
    // answer out.
    EXPECT_FALSE(
        decodeTroubleCodes(answer(std::vector<uint8_t>{0x61, 0x01, 0x01, 0x02, 0x60}), 8).has_value());
    EXPECT_FALSE(decodeTroubleCodes(answer(std::vector<uint8_t>{0x7F, 0x18, 0x12}), 8).has_value());
}

} // namespace
