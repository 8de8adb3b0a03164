/*
 * Checks how decodeServiceRecords turns a 0x61 0x05 answer into 21 numbered text rows for the unit
 * codes that support it, and into nothing for other codes or answers. ServiceRecordFrame lays out
 * the raw answer, small helpers build the expected time texts, and texts runs the decoder and
 * strips the row numbers. The cases cover units, signs, largest values and answers cut short.
 */
#include "decode/ServiceRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

AnswerPayload answer(const std::vector<uint8_t>& bytes)
{
    return AnswerPayload(std::span<const uint8_t>(bytes));
}

// The separators carry their own spaces. The years form ends without a space while the other two
// forms end with one, so the minute strings cannot be swapped.
const std::string kYears = " г. ";
const std::string kDays = " дн. ";
const std::string kHours = " ч. ";
const std::string kMinutesLast = " м.";
const std::string kMinutes = " м. ";
const std::string kSeconds = " c. ";
const std::string kChanged = "ДА";
const std::string kUnchanged = "НЕТ";

using Bytes = std::vector<uint8_t>;

std::string years(int y, int d, int h, int m)
{
    return std::to_string(y) + kYears + std::to_string(d) + kDays + std::to_string(h) + kHours +
           std::to_string(m) + kMinutesLast;
}
std::string clock(int h, int m, int s)
{
    return std::to_string(h) + kHours + std::to_string(m) + kMinutes + std::to_string(s) + kSeconds;
}
std::string days(int d, int h, int m)
{
    return std::to_string(d) + kDays + std::to_string(h) + kHours + std::to_string(m) + kMinutes;
}

// A complete 0x61 0x05 answer: bytes 0 to 81.
class ServiceRecordFrame
{
  public:
    // Starts out all zero, so a field that a test does not set reads as an empty text or 0. The
    // setters do no bounds check; a field has to end at byte 81 or before.
    ServiceRecordFrame() : bytes(82, 0)
    {
        bytes[0] = 0x61;
        bytes[1] = 0x05;
    }
    ServiceRecordFrame& text(std::size_t at, const std::string& t)
    {
        std::copy(t.begin(), t.end(), bytes.begin() + at);
        return *this;
    }
    // Low byte first; u32 builds on it with the low word first, so 10000 = 0x2710 at byte 43 is
    // stored as 10 27 00 00.
    ServiceRecordFrame& u16(std::size_t at, uint16_t v)
    {
        bytes[at] = v & 0xFF;
        bytes[at + 1] = v >> 8;
        return *this;
    }
    ServiceRecordFrame& u32(std::size_t at, uint32_t v)
    {
        u16(at, v & 0xFFFF);
        return u16(at + 2, v >> 16);
    }
    Bytes bytes;
};

std::vector<std::string> texts(const Bytes& payload, int unit)
{
    std::vector<std::string> out;
    const auto rows = decodeServiceRecords(answer(payload), unit);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows must come numbered from 0 without gaps. That is checked here, so callers can use
        // the position in the list as the row.
        EXPECT_EQ(rows[r].row, int(r));
        out.push_back(rows[r].text);
    }
    return out;
}

TEST(ServiceRecords, FullRecord)
{
    ServiceRecordFrame f;
    // The four texts fill bytes 2 to 42 without a terminator between them, so each has to be cut
    // by its length.
    f.text(2, "XTA21703080123456").text(19, "12.03.2009").text(29, "2170371").text(36, "1234567");
    // A year counts as 365.25 days, 525960 minutes. Byte 55 is in seconds, 3725 = 1 h 2 min 5 s,
    // while 65535 at byte 57 is in minutes: 45 days, 12 h, 15 min.
    f.u32(43, 10000).u32(47, 1234567).u32(51, 525960).u16(55, 3725).u16(57, 65535);
    f.u16(59, 321).u16(61, 300).u16(63, 1441).u16(65, 0).u16(67, 60).u16(69, 1439);
    f.u16(71, 7).u16(73, 2880).u16(75, 61).u16(77, 59).u16(79, 1);
    f.bytes[81] = 0x02;
    const std::vector<std::string> expected = {
        "XTA21703080123456", "12.03.2009",   "2170371",        "1234567", "1000,0",      "12345,67",
        years(1, 0, 0, 0),   clock(1, 2, 5), days(45, 12, 15), "321",     "300",         days(1, 0, 1),
        days(0, 0, 0),       days(0, 1, 0),  days(0, 23, 59),  "7",       days(2, 0, 0), days(0, 1, 1),
        days(0, 0, 59),      days(0, 0, 1),  kChanged,
    };
    for (int unit : {5, 6, 9, 10, 13, 14, 28, 30, 31, 32, 34, 42})
        EXPECT_EQ(texts(f.bytes, unit), expected) << unit;
}

TEST(ServiceRecords, YearsFormSplitsWholeYearsAndDays)
{
    ServiceRecordFrame f;
    EXPECT_EQ(texts(f.u32(51, 1441).bytes, 10).at(6), years(0, 1, 0, 1));
    EXPECT_EQ(texts(f.u32(51, 525960 + 1440 * 3 + 61).bytes, 10).at(6), years(1, 3, 1, 1));
}

// Large unsigned counters stay positive.
TEST(ServiceRecords, AllOnesCountersAreLargePositiveTimes)
{
    ServiceRecordFrame f;
    f.u32(51, 0xFFFFFFFF);
    for (std::size_t at = 55; at <= 79; at += 2)
        f.u16(at, 0xFFFF);
    const auto rows = texts(f.bytes, 30);
    // 4294967295 minutes are 8165 years of 525960 with 503895 left, which is 349 days and 1335
    // minutes, or 22 h 15 min.
    EXPECT_EQ(rows[6], years(8165, 349, 22, 15));
    EXPECT_EQ(rows[7], clock(18, 12, 15));
    for (int r : {8, 11, 12, 13, 14, 16, 17, 18, 19})
        EXPECT_EQ(rows[r], days(45, 12, 15)) << r;
    for (int r : {9, 10, 15})
        EXPECT_EQ(rows[r], "65535") << r;
    for (const auto& text : rows)
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
}

TEST(ServiceRecords, OdometerAndFuelAreSigned)
{
    ServiceRecordFrame f;
    // All ones is -1 as a signed number, so a tenth of it is -0,1; -250 hundredths are -2,50.
    f.u32(43, 0xFFFFFFFF).u32(47, uint32_t(-250));
    const auto rows = texts(f.bytes, 10);
    EXPECT_EQ(rows[4], "-0,1");
    EXPECT_EQ(rows[5], "-2,50");
}

TEST(ServiceRecords, ChangedFlag)
{
    ServiceRecordFrame f;
    EXPECT_EQ(texts(f.bytes, 10).at(20), kUnchanged);
    // 0x02 in the full record and 0x80 here both count as changed, so the flag does not hang on
    // one particular bit.
    f.bytes[81] = 0x80;
    EXPECT_EQ(texts(f.bytes, 10).at(20), kChanged);
}

TEST(ServiceRecords, ShortAnswerReadsZerosPastItsEnd)
{
    Bytes payload{0x61, 0x05, 'X', 'T', 'A'};
    const auto rows = texts(payload, 10);
    // Five bytes still give the full set of 21 rows, so the size is asserted before the rows are
    // indexed.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0], "XTA");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[4], "0,0");
    EXPECT_EQ(rows[5], "0,00");
    EXPECT_EQ(rows[6], years(0, 0, 0, 0));
    EXPECT_EQ(rows[9], "0");
    EXPECT_EQ(rows[20], kUnchanged);
}

TEST(ServiceRecords, OtherUnitsAndAnswersWriteNothing)
{
    ServiceRecordFrame f;
    for (int unit : {1, 2, 3, 4, 7, 8, 11, 12, 27, 29, 33, 43, 44})
        EXPECT_TRUE(decodeServiceRecords(answer(f.bytes), unit).empty()) << unit;
    // Unit 10 does decode the 0x05 record, so the empty result now comes from the second byte
    // alone.
    f.bytes[1] = 0x03;
    EXPECT_TRUE(decodeServiceRecords(answer(f.bytes), 10).empty());
    EXPECT_TRUE(decodeServiceRecords(answer(Bytes{}), 10).empty());
}

} // namespace
