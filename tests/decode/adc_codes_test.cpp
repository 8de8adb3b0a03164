/*
 * Checks how decodeAdcCodes turns an ADC record into display texts for each family of units. The
 * helper texts() decodes the bytes for one unit, checks the row numbers and returns the texts,
 * which are compared as a whole list. Byte order, scale and number of entries change with the
 * family, so the same payload can give different lists. The texts use a decimal comma.
 */
#include "decode/AdcCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

AnswerPayload answer(const std::vector<uint8_t>& bytes)
{
    return AnswerPayload(std::span<const uint8_t>(bytes));
}

using Bytes = std::vector<uint8_t>;

std::vector<std::string> texts(const Bytes& payload, int unit)
{
    std::vector<std::string> out;
    const auto entries = decodeAdcCodes(answer(payload), unit);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The row must equal the position, so a family that leaves out a word closes the gap
        // instead of skipping a row.
        EXPECT_EQ(entries[k].row, int(k));
        out.push_back(entries[k].text);
    }
    return out;
}

using Texts = std::vector<std::string>;

TEST(AdcCodes, JanuaryFamily)
{
    // One byte per entry from byte 2, mostly scaled by 5 / 256: 0x33 = 51 gives 0,996 and 0xFF
    // gives 4,980. The fourth has its own scale, 0x9A = 154 giving 14,000. Unit 9 also shows the
    // last byte.
    const Bytes payload{0x61, 0x03, 0x33, 0x80, 0x00, 0x9A, 0x66, 0xFF, 0x80};
    const Texts common = {"0,996", "2,500", "0,000", "14,000", "1,992", "4,980"};
    for (int unit : {1, 2, 7, 8, 11, 12})
        EXPECT_EQ(texts(payload, unit), common) << unit;
    Texts january72 = common;
    january72.push_back("2,500");
    EXPECT_EQ(texts(payload, 9), january72);
}

TEST(AdcCodes, M797Family)
{
    // Single bytes and big-endian words are mixed: the byte 0x80 gives 128 * 5 / 256 = 2,500, the
    // word 0x0100 after it gives 256 * 5 / 1024 = 1,250, and the word 0x0190 = 400 doubles to 800.
    Bytes payload{0x61, 0x03, 0x03, 0x20, 0x80, 0x01, 0x00, 0x20, 0x00, 0x00, 0x80,
                  0x40, 0x02, 0x00, 0x01, 0x90, 0x80, 0x03, 0x00, 0x03, 0xE8};
    const Texts expected = {"14,08", "2,500", "1,250", "0,625", "0,625", "1,250",
                            "2,500", "0,000", "3,750", "800",   "2000"};
    for (int unit : {5, 6, 13, 34})
        EXPECT_EQ(texts(payload, unit), expected) << unit;
    // Byte 16 is centred on 0x80: 128 gave 0,000 above, and 0 now gives -128 * 12.5 / 256 =
    // -6,250.
    payload[16] = 0x00;
    EXPECT_EQ(texts(payload, 5).at(7), "-6,250");
}

TEST(AdcCodes, Me1797Family)
{
    const Bytes payload{0x61, 0x03, 0x87, 0x80, 0x40, 0x04, 0xD2, 0x02, 0x00, 0x03, 0x33,
                        0x01, 0x36, 0x02, 0x6C, 0x20, 0x13, 0x88, 0x28, 0xC3, 0x50, 0xFF};
    // 0x1388 = 5000 doubles to a plain 10000, but 0xC350 = 50000 doubles to 100000, which is
    // written in exponent form as 1E5.
    const Texts expected = {"12,72", "2,500", "1,250", "123,400", "0,625", "1,000", "0,999",
                            "1,998", "0,800", "10000", "1,000",   "1E5",   "4,980"};
    for (int unit : {10, 14, 28})
        EXPECT_EQ(texts(payload, unit), expected) << unit;
}

// Little-endian words from byte 2: the values below, in order.
Bytes mikas11(const std::vector<uint16_t>& words)
{
    Bytes payload{0x61, 0x03};
    for (uint16_t w : words) {
        // Low byte first: 0x0E00 goes out as 00 0E.
        payload.push_back(w & 0xFF);
        payload.push_back(w >> 8);
    }
    return payload;
}

const Bytes kMikas11 =
    mikas11({0x0E00, 0x0200, 0x0100, 0x0080, 0x0333, 0x0400, 0x00CD, 0x0064, 0x0100, 0x00FA, 0x0200, 0x0100,
             0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x1900});

TEST(AdcCodes, Mikas11E2)
{
    EXPECT_EQ(texts(kMikas11, 30),
              (Texts{"14,00", "2,500", "1,250", "0,625", "3,999", "5,000", "1,001", "400"}));
}

TEST(AdcCodes, Mikas11MTKnockOutputHasNoFactorFive)
{
    // The sixth word, 0x0400, gives 1024 / 1024 = 1,000 here, where unit 30 shows 5,000.
    EXPECT_EQ(texts(kMikas11, 31),
              (Texts{"14,00", "2,500", "1,250", "0,625", "3,999", "1,000", "1,001", "400", "1,250", "1000"}));
}

TEST(AdcCodes, Mikas11ETAndMikas12)
{
    // These units leave out the fifth word, 0x0333, so 19 words give 18 texts. The tenth text is
    // 0x0200 without the factor 5, and the last is 0x1900 = 6400 / 128 = 50,000.
    const Texts expected = {"14,00", "2,500", "1,250", "0,625", "1,000", "1,001", "400",   "1,250", "1000",
                            "0,500", "1,250", "2,500", "3,750", "5,000", "6,250", "7,500", "8,750", "50,000"};
    EXPECT_EQ(texts(kMikas11, 32), expected);
    EXPECT_EQ(texts(kMikas11, 42), expected);
}

// Big-endian words from byte 2: BE(2), BE(4), ... BE(26).
const Bytes kMikas10 = {0x61, 0xE2, 0x01, 0x00, 0x02, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x03, 0x00, 0x04, 0x00,
                        0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0xFF, 0xFF, 0x09, 0x00, 0x0A, 0x00};

TEST(AdcCodes, Mikas103Zaz)
{
    // Unit 43 passes over both 0xFFFF words, so a 320,000 in its list would betray a wrong offset.
    // Its second word has a scale of its own: 512 * 23 / 1024 = 11,5.
    EXPECT_EQ(texts(kMikas10, 43), (Texts{"1,250", "11,5", "0,625", "3,750", "5,000", "6,250", "7,500",
                                          "8,750", "10,000", "11,250"}));
}

TEST(AdcCodes, Mikas103)
{
    // Here 0x0200 has the usual scale and the factor 23 / 1024 falls on 0x0800: 2048 gives 46,000.
    EXPECT_EQ(texts(kMikas10, 29),
              (Texts{"1,250", "2,5", "0,625", "320,000", "5,000", "6,250", "8,750", "46,000"}));
}

TEST(AdcCodes, Mikas76)
{
    // Unit 44 takes all thirteen words in order.
    EXPECT_EQ(texts(kMikas10, 44), (Texts{"1,250", "2,5", "0,625", "320,000", "3,750", "5,000", "6,250",
                                          "7,500", "8,750", "10,000", "320,000", "11,250", "12,500"}));
}

TEST(AdcCodes, ShortAnswerReadsZerosPastItsEnd)
{
    const auto rows = texts(Bytes{0x61, 0x03, 0x87}, 10);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "12,72");
    EXPECT_EQ(rows[3], "0,000");
    EXPECT_EQ(rows[9], "0");
}

TEST(AdcCodes, UnitsWithoutTheRecordDecodeNothing)
{
    const Bytes adc03{0x61, 0x03, 0x10, 0x20, 0x30, 0x40};
    // Unit 33 stands in both lists, as it decodes neither the 0x03 nor the 0xE2 record.
    for (int unit : {0, 3, 4, 27, 29, 33, 43, 44, 46})
        EXPECT_TRUE(decodeAdcCodes(answer(adc03), unit).empty()) << unit;
    for (int unit : {1, 5, 10, 30, 33})
        EXPECT_TRUE(decodeAdcCodes(answer(kMikas10), unit).empty()) << unit;
    EXPECT_TRUE(decodeAdcCodes(answer(Bytes{0x61, 0x01, 0x10}), 10).empty());
    EXPECT_TRUE(decodeAdcCodes(answer(Bytes{0x62, 0x03, 0x10}), 10).empty());
    EXPECT_TRUE(decodeAdcCodes(answer(Bytes{}), 10).empty());
}

} // namespace
