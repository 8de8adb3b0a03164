/*
 * Checks the tolerance profile format from both sides: write turns a Content into Windows-1251
 * text, and parse turns such text back into rows or reports a fault with its line. A profile is a
 * unit code line followed by a flag line and a data line per row. The helpers cells and
 * sampleProfile build the rows that the writer and round trip tests share, while splitDataLine and
 * limitValue are also tested alone.
 */
#include "decode/EditorTexts.h"
#include "decode/ToleranceFile.h"
#include "platform/Cp1251.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ToleranceFile;

namespace {

// Fills from the front and leaves the remaining cells as empty strings, which is how a missing
// field looks after splitting. The list must not be longer than Cells.
Cells cells(std::initializer_list<const char*> texts)
{
    Cells c;
    size_t i = 0;
    for (const char* t : texts)
        c[i++] = t;
    return c;
}

// A profile as an engine unit's editor writes it: Cyrillic names, limits, no limits, a quote in a name.
Content sampleProfile()
{
    Content file;
    file.UnitCode = 8;
    // The second row spells a missing limit as an empty text, a dash and a blank; the writer turns
    // all three into an empty quoted field.
    file.Rows = {
        {1, cells({editortexts::kIgnition, "12,8", "14,5", "13", "14,7", "", ""})},
        {0, cells({editortexts::kIdle, "", "", "750", "850", "-", " "})},
        {1, cells({"Name, with \"quotes\"", "-1,5", "1E-05", "0", "100", "2900", "3100"})},
        {0, cells({editortexts::kRpm3000, "", "", "", "", "", ""})},
    };
    return file;
}

} // namespace

TEST(PrdFile, WriterIsWindows1251WithCrLfQuotedFieldsAndEmptyNoLimits)
{
    const std::string expected =
        Cp1251::fromUtf8(std::string("8\r\n1\r\n\"") + editortexts::kIgnition +
                         "\",\"12,8\",\"14,5\",\"13\",\"14,7\",\"\",\"\"\r\n"
                         "0\r\n\"" +
                         editortexts::kIdle +
                         "\",\"\",\"\",\"750\",\"850\",\"\",\"\"\r\n"
                         "1\r\n\"Name, with \"\"quotes\"\"\",\"-1,5\",\"1E-05\",\"0\","
                         "\"100\",\"2900\",\"3100\"\r\n"
                         "0\r\n\"" +
                         editortexts::kRpm3000 + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const std::string bytes = write(sampleProfile());
    EXPECT_EQ(bytes, expected);
    // Cyrillic goes out as one Windows-1251 byte per letter.
    const std::string name = Cp1251::fromUtf8(editortexts::kIgnition);
    // QString counts a Cyrillic letter as one unit, so equal sizes show one byte per letter, where
    // UTF-8 would need two.
    EXPECT_EQ(name.size(), QString::fromUtf8(editortexts::kIgnition).size());
    // The name starts at offset 7: three bytes for the unit code line, three for the flag line and
    // one for the opening quote.
    EXPECT_EQ(bytes.substr(7, name.size()), name);
}

TEST(PrdFile, RoundTripIsByteExact)
{
    // The bytes are compared rather than the rows, because a dash or an empty limit comes back as
    // a blank and the parsed rows differ from the sample.
    const std::string first = write(sampleProfile());
    const ParseResult parsed = parse(first);
    ASSERT_TRUE(parsed.ok()) << static_cast<int>(parsed.Fault) << " line " << parsed.Line;
    EXPECT_EQ(parsed.File.UnitCode, 8);
    ASSERT_EQ(parsed.File.Rows.size(), 4u);
    EXPECT_EQ(parsed.File.Rows[0].Fields[0], editortexts::kIgnition);
    EXPECT_EQ(parsed.File.Rows[2].Fields[0], "Name, with \"quotes\"");
    EXPECT_EQ(parsed.File.Rows[0].Fields[5], " "); // an empty field reads as one blank: no limit
    EXPECT_EQ(write(parsed.File), first);
}

TEST(PrdFile, AnyNonZeroFlagIsOnAndLineEndsMayBeLoneCrOrLf)
{
    // Mixes LF and CR endings and ends without any. The flag -3 is read as 1.
    const ParseResult parsed = parse("8\n-3\r\"A\",1,2\r0\n\"B\",3,4");
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed.File.Rows.size(), 2u);
    EXPECT_EQ(parsed.File.Rows[0].Flag, 1);
    EXPECT_EQ(parsed.File.Rows[1].Flag, 0);
    EXPECT_EQ(parsed.File.Rows[1].Fields[2], "4");
    // A field absent from the line stays empty, while one present but empty would read as a blank.
    EXPECT_EQ(parsed.File.Rows[1].Fields[3], "");
}

struct SplitCase
{
    const char* line;
    Cells want;
};

TEST(PrdFile, DataLinesSplitIntoSevenCells)
{
    // Outside quotes a blank ends a field, so "Two words" fills two cells, and blanks around
    // fields are dropped. A trailing comma opens one more, empty field, read as a blank. Fields
    // after the seventh are ignored.
    const SplitCase cases[] = {
        {"\"Name\",1,,3", cells({"Name", "1", " ", "3"})},
        {"\"Name\",1,2", cells({"Name", "1", "2"})},
        {"Two words,5", cells({"Two", "words", "5"})},
        {"  \"N\" ,  1 ,2,", cells({"N", "1", "2", " "})},
        {"\"a\"\"b\",\"1,5\"", cells({"a\"b", "1,5"})},
        {"a,1,2,3,4,5,6,7,8", cells({"a", "1", "2", "3", "4", "5", "6"})},
        {"", cells({})},
        {"\"\",\"\"", cells({" ", " "})},
    };
    for (const SplitCase& c : cases) {
        const auto got = splitDataLine(c.line);
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(*got, c.want) << c.line;
    }
    // A quote that is never closed gives no result at all rather than a partial split.
    EXPECT_FALSE(splitDataLine("\"Name,1,2"));
}

// The line counts from 1 and names where parsing stopped; 0 goes with the size check, which
// concerns the file as a whole.
struct RefusedCase
{
    std::string bytes;
    Error fault;
    int line;
};

TEST(PrdFile, BadFilesAreRefusedWhole)
{
    const std::string row = "1\r\n\"A\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\r\n";
    const RefusedCase cases[] = {
        {"", Error::BadUnitCode, 1},
        {"eight\r\n" + row, Error::BadUnitCode, 1},
        {"8,5\r\n" + row, Error::BadUnitCode, 1},
        {"8\r\n", Error::Truncated, 2},
        {"8\r\n" + row + "1\r\n", Error::Truncated, 5},
        {"8\r\n" + row + "1\r\n\"B\",\"1\",\"2", Error::Truncated, 5},
        {"8\r\n" + row + "yes\r\n\"B\",1,2\r\n", Error::BadFlag, 4},
        {"8\r\n" + row + "1\r\n\"B\",1-2,2\r\n", Error::BadLimit, 5},
        {"8\r\n" + row + "1\r\n\"B\",\",\"\r\n", Error::BadLimit, 5},
        {"8\r\n" + row + "1\r\n\"B\",1,2,3,4,5,1E60\r\n", Error::BadLimit, 5},
        {"8\r\n1\r\n\"" + std::string(kMaxLineBytes, 'x') + "\"\r\n", Error::LineTooLong, 3},
        // An unquoted name of quotes fits its line here but doubles past the limit when written back.
        {"8\r\n1\r\nA" + std::string(700, '"') + ",1,2,3,4,5,6\r\n", Error::LineTooLong, 3},
        {std::string(kMaxFileBytes + 1, '1'), Error::TooLarge, 0},
    };
    for (const RefusedCase& c : cases) {
        const ParseResult parsed = parse(c.bytes);
        EXPECT_EQ(parsed.Fault, c.fault) << c.bytes.substr(0, 60);
        EXPECT_EQ(parsed.Line, c.line) << c.bytes.substr(0, 60);
        // Even when a good row came before the fault, none of it is handed out.
        EXPECT_TRUE(parsed.File.Rows.empty());
    }
}

TEST(PrdFile, LimitCellsConvertStrictly)
{
    // No limit is represented as NaN, which compares unequal even to itself, hence isnan instead
    // of an equality check.
    EXPECT_TRUE(std::isnan(*limitValue("")));
    EXPECT_TRUE(std::isnan(*limitValue(" ")));
    EXPECT_TRUE(std::isnan(*limitValue("-")));
    EXPECT_FLOAT_EQ(*limitValue("12,8"), 12.8f);
    EXPECT_FLOAT_EQ(*limitValue("12.8"), 12.8f);
    EXPECT_FLOAT_EQ(*limitValue("-0,5"), -0.5f);
    // The whole cell must be a finite number: leading blanks are refused, 1e40 exceeds the float
    // range, and a written "nan" cannot pass for a missing limit.
    for (const char* bad : {"1-2", ",", "abc", "  5", "1e40", "nan", "inf"})
        EXPECT_FALSE(limitValue(bad)) << bad;
}
