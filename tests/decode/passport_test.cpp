/*
 * Checks how decodePassport turns one answer into cell writes, each a row number and a text,
 * sorted into a unit passport, a vehicle passport and a configuration list. The first two bytes of
 * the answer select the record, and the unit code selects the layout or leaves the result empty.
 * Helpers build both the payloads and the expected rows, with a letter of its own for each field,
 * so a wrong start or length shows up in the text.
 */
#include "decode/Passport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

AnswerPayload answer(const std::vector<uint8_t>& bytes)
{
    return AnswerPayload(std::span<const uint8_t>(bytes));
}

const std::string kYes = "да";
const std::string kNo = "нет";

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<CellWrite>;

// Grows the payload with zero bytes when the text does not fit and never shrinks it. Gaps between
// fields therefore read as zeros, and the last field put decides where the answer ends.
void put(Bytes& payload, std::size_t at, const std::string& text)
{
    if (payload.size() < at + text.size())
        payload.resize(at + text.size());
    std::copy(text.begin(), text.end(), payload.begin() + at);
}

// A 0x5A 0x80 answer whose eight fields are laid out at the given starts and lengths, field r holding
// the letter 'A' + r.
Bytes identification(const std::vector<std::pair<int, int>>& fields)
{
    Bytes payload{0x5A, 0x80};
    for (std::size_t r = 0; r < fields.size(); ++r)
        put(payload, fields[r].first, std::string(fields[r].second, char('A' + r)));
    return payload;
}

// Expected rows to match identification: row r holds the same letter, repeated as often as the
// decoder should keep it.
Rows lettered(const std::vector<int>& lengths)
{
    Rows rows;
    for (std::size_t r = 0; r < lengths.size(); ++r)
        rows.push_back({int(r), std::string(lengths[r], char('A' + r))});
    return rows;
}

// The fields follow each other without a gap, 2 + 19 = 21 and so on, so reading one byte too far
// picks up the next letter. The second layout differs in the first length, 17 in place of 19,
// which moves every later start down by 2.
const std::vector<std::pair<int, int>> kLayout1 = {{2, 19},  {21, 16}, {37, 10}, {47, 10},
                                                   {57, 15}, {72, 7},  {79, 10}, {89, 8}};
const std::vector<std::pair<int, int>> kLayout2 = {{2, 17},  {19, 16}, {35, 10}, {45, 10},
                                                   {55, 15}, {70, 7},  {77, 10}, {87, 8}};

TEST(Passport, IdentificationLayoutsByUnit)
{
    for (int unit : {1, 2, 7, 8, 9, 11, 12}) {
        const auto out = decodePassport(answer(identification(kLayout1)), unit);
        EXPECT_EQ(out.unitPassport, lettered({19, 16, 10, 10, 15, 7, 10, 8})) << unit;
        EXPECT_TRUE(out.vehiclePassport.empty());
        EXPECT_TRUE(out.configuration.empty());
    }
    for (int unit : {3, 4, 5, 6, 10, 13, 14, 28, 29, 30, 31, 32, 33, 34, 42, 43, 44})
        EXPECT_EQ(decodePassport(answer(identification(kLayout2)), unit).unitPassport,
                  lettered({17, 16, 10, 10, 15, 7, 10, 8}))
            << unit;
}

TEST(Passport, NineteenCharacterVehicleNumberOnlyForTheOlderUnits)
{
    Bytes payload{0x5A, 0x80};
    put(payload, 2, "XTA21124070123456AB");
    EXPECT_EQ(decodePassport(answer(payload), 1).unitPassport.at(0).text, "XTA21124070123456AB");
    // Under the shorter layout the closing AB falls into bytes 19 and 20, the start of row 1, and
    // must not appear in row 0.
    EXPECT_EQ(decodePassport(answer(payload), 10).unitPassport.at(0).text, "XTA21124070123456");
}

TEST(Passport, TextFieldsEndAtTheirFirstZeroByteOrTheReceivedEnd)
{
    Bytes payload{0x5A, 0x80};
    // The explicit length of 7 keeps the zero and the two letters after it; built from the literal
    // alone, the string would end at 2112. Bytes 2 to 18 are filled with zeros, which makes row 0
    // empty.
    put(payload, 19, std::string("2112\0ZZ", 7)); // row 1 with a zero in the middle
    put(payload, 35, "1037");                     // row 2 cut short by the end of the answer
    const auto rows = decodePassport(answer(payload), 10).unitPassport;
    // All eight rows are expected even though the answer ends at byte 38, inside row 2. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].text, "");
    EXPECT_EQ(rows[1].text, "2112");
    EXPECT_EQ(rows[2].text, "1037");
    for (int r = 3; r < 8; ++r)
        EXPECT_EQ(rows[r].text, "") << r;
}

TEST(Passport, TextFieldsAreWindows1251)
{
    // 0xB8 becomes ё, which lies outside the unbroken run of letters from 0xC0 up, so one fixed
    // offset is not enough to convert it. The expected literal is split before 20 because those
    // digits would otherwise be read as part of the hex escape.
    Bytes payload{0x61, 0xA3, 0xC0, 0xC1, 0xE2, '2', '0', 0xB8};
    // The unit's Cyrillic letters arrive as single Windows-1251 bytes.
    EXPECT_EQ(decodePassport(answer(payload), 10).vehiclePassport, (Rows{{2, "\xD0\x90\xD0\x91\xD0\xB2"
                                                                             "20\xD1\x91"}}));
}

TEST(Passport, SingleIdentificationRecordsOfTheMikas10Units)
{
    struct Case
    {
        uint8_t localId;
        int row;
        std::size_t length;
    };
    const Case cases[] = {{0x90, 0, 17}, {0x91, 1, 16}, {0x92, 2, 10}, {0x94, 3, 10},
                          {0x97, 4, 15}, {0x98, 5, 7},  {0x99, 6, 10}, {0x9A, 7, 8}};
    // Twenty letters are more than any of the fields takes, so each row also proves where its text
    // is cut.
    const std::string field(20, 'Q');
    for (const auto& c : cases) {
        Bytes payload{0x5A, c.localId};
        put(payload, 2, field);
        for (int unit : {29, 43, 44})
            EXPECT_EQ(decodePassport(answer(payload), unit).unitPassport,
                      (Rows{{c.row, field.substr(0, c.length)}}))
                << unit << ' ' << int(c.localId);
        EXPECT_TRUE(decodePassport(answer(payload), 33).empty());
    }
    // The local identifiers skip 0x93: 0x92 is row 2 and 0x94 is row 3.
    EXPECT_TRUE(decodePassport(answer(Bytes{0x5A, 0x93, 'Q'}), 29).empty());
}

TEST(Passport, VehiclePassportRecordsForEveryUnit)
{
    for (int unit : {1, 10, 27, 33}) {
        EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xA1, '1', '2', '3', '4', '5', '6', '7', '8'}), unit)
                      .vehiclePassport,
                  (Rows{{0, "1234567"}}));
        EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xA2, 'E', 'N', 'G', 0}), unit).vehiclePassport,
                  (Rows{{1, "ENG"}}));
        Bytes date{0x61, 0xA3};
        put(date, 2, "12.03.2009XX");
        EXPECT_EQ(decodePassport(answer(date), unit).vehiclePassport, (Rows{{2, "12.03.2009"}}));
    }
}

TEST(Passport, ItelmaM75ConfigurationRecords)
{
    // Bytes are shown as two hex digits each, with the leading zero kept. The 0xE1 record uses two
    // bytes and the 0xE2 record only its first.
    EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xE1, 0x12, 0xAB}), 28).configuration, (Rows{{0, "12AB"}}));
    EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xE2, 0x0F, 0xFF}), 28).configuration, (Rows{{1, "0F"}}));
    EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xA0, 0x01, 0x02, 0x03}), 28).configuration,
              (Rows{{2, "0102"}, {3, kYes}, {4, kNo}, {5, kNo}, {6, kNo}, {7, kNo}, {8, kNo}}));
    // Each flag row from 3 to 8 reads the opposite of the record above, so a constant answer
    // cannot pass both.
    EXPECT_EQ(decodePassport(answer(Bytes{0x61, 0xA0, 0xFE, 0xDC, 0x3C}), 28).configuration,
              (Rows{{2, "FEDC"}, {3, kNo}, {4, kYes}, {5, kYes}, {6, kYes}, {7, kYes}, {8, kYes}}));
    for (int unit : {10, 14, 27})
        EXPECT_TRUE(decodePassport(answer(Bytes{0x61, 0xA0, 0x01, 0x02, 0x03}), unit).empty()) << unit;
}

Rows bits(uint8_t byte2, uint8_t byte3, bool extra)
{
    Rows rows;
    // Rows 0 to 5 are bits 0 to 5 of byte 2, and rows 6 to 11 the same bits of byte 3. For 0xC1
    // only row 0 of the first six is yes; for 0x5A it is rows 7, 9 and 10.
    for (int b = 0; b < 6; ++b)
        rows.push_back({b, (byte2 >> b) & 1 ? kYes : kNo});
    for (int b = 0; b < 6; ++b)
        rows.push_back({6 + b, (byte3 >> b) & 1 ? kYes : kNo});
    // The spare upper bits come after all the others, since the rows are compared in order. Bit 7
    // of byte 3 has no row.
    if (extra) {
        rows.push_back({12, (byte2 >> 6) & 1 ? kYes : kNo});
        rows.push_back({13, (byte2 >> 7) & 1 ? kYes : kNo});
        rows.push_back({14, (byte3 >> 6) & 1 ? kYes : kNo});
    }
    return rows;
}

TEST(Passport, LiveDataConfigurationBits)
{
    const Bytes payload{0x61, 0x01, 0xC1, 0x5A, 0xFF};
    const auto unit10 = decodePassport(answer(payload), 10).configuration;
    EXPECT_EQ(unit10, bits(0xC1, 0x5A, false));
    // Spelled out by hand, so the bit order does not rest on the helper alone.
    EXPECT_EQ(unit10[0].text, kYes);
    EXPECT_EQ(unit10[1].text, kNo);
    for (int unit : {2, 8, 9, 12}) {
        const auto rows = decodePassport(answer(payload), unit).configuration;
        EXPECT_EQ(rows, bits(0xC1, 0x5A, true)) << unit;
    }
    for (int unit : {1, 7, 11, 33})
        EXPECT_EQ(decodePassport(answer(payload), unit).configuration, bits(0xC1, 0x5A, false)) << unit;
}

// The Itelma M75 and M74 on CAN show their immobilizer block in that grid: the live record leaves it be.
TEST(Passport, LiveDataLeavesTheImmobilizerBlock)
{
    for (int unit : {27, 28})
        EXPECT_TRUE(decodePassport(answer(Bytes{0x61, 0x01, 0xC1, 0x5A, 0xFF}), unit).empty()) << unit;
}

TEST(Passport, OtherAnswersWriteNothing)
{
    EXPECT_TRUE(decodePassport(answer(Bytes{}), 10).empty());
    EXPECT_TRUE(decodePassport(answer(Bytes{0x58, 0x80, 'A'}), 10).empty());
    EXPECT_TRUE(decodePassport(answer(Bytes{0x61, 0x03, 0x11, 0x22}), 28).empty());
    EXPECT_TRUE(decodePassport(answer(Bytes{0x5A, 0x81, 'A'}), 10).empty());
}

} // namespace
