/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions, and the check
 * that tells whether bytes can be Windows-1251 at all. The whole table is compared with iconv, and
 * the smaller tests spell out bytes or code points by hand, so the converter is not judged only by
 * its own output. The isWindows1251 cases build much of their input with fromUtf8, so a broken
 * conversion can fail them too.
 */
#include "platform/Cp1251.h"

#include <QString>
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {
// Independent reference for the table: the C library's own converter.
std::string referenceToUtf8(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == iconv_t(-1))
        return {};
    char in[1] = {char(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // iconv moves the pointers and lowers the counts as it goes, so the unused room in outLeft
    // gives the length. Byte 0xC0 becomes the two bytes D0 90, which leaves 6 of 8.
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A failure comes back as an empty string, which the table test rejects for each byte, so a
    // missing converter cannot pass as a match.
    if (result == size_t(-1))
        return {};
    return std::string(out, sizeof out - outLeft);
}

std::string utf8Of(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

TEST(Cp1251, EveryByteMatchesTheReferenceAndComesBack)
{
    for (int b = 0; b < 256; ++b) {
        // 0x98 has no character in the code page, so there is no reference to compare; the next
        // test covers it.
        if (b == 0x98)
            continue;
        SCOPED_TRACE(b);
        const std::string byte(1, char(b));
        const std::string utf8 = Cp1251::toUtf8(byte);
        const std::string reference = referenceToUtf8((unsigned char)b);
        EXPECT_FALSE(reference.empty());
        EXPECT_EQ(utf8, reference);
        EXPECT_EQ(Cp1251::fromUtf8(utf8), byte);
    }
}

TEST(Cp1251, ByteWithoutCharacterBecomesReplacement)
{
    EXPECT_EQ(Cp1251::toUtf8("\x98"), utf8Of(0xFFFD));
    EXPECT_EQ(Cp1251::fromUtf8(utf8Of(0xFFFD)), "?");
}

TEST(Cp1251, CyrillicAlphabet)
{
    std::string bytes;
    std::string utf8;
    for (char32_t c = 0x0410; c <= 0x044F; ++c) { // А..я
        // The alphabet is one unbroken run in both encodings: U+0410 gives 0xC0 and U+044F gives
        // 0xC0 + 0x3F = 0xFF.
        bytes += char(0xC0 + (c - 0x0410));
        utf8 += utf8Of(c);
    }
    EXPECT_EQ(Cp1251::toUtf8(bytes), utf8);
    EXPECT_EQ(Cp1251::fromUtf8(utf8), bytes);
}

TEST(Cp1251, LettersAndSignsOutsideTheAlphabetRun)
{
    struct Case
    {
        char32_t c;
        unsigned char byte;
    };
    const Case cases[] = {
        {0x0401, 0xA8}, {0x0451, 0xB8},                 // Ё ё
        {0x2116, 0xB9},                                 // №
        {0x00AB, 0xAB}, {0x00BB, 0xBB},                 // « »
        {0x00B0, 0xB0}, {0x20AC, 0x88}, {0x2014, 0x97}, // ° € —
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Cp1251::toUtf8(std::string(1, char(c.byte))), utf8Of(c.c));
        EXPECT_EQ(Cp1251::fromUtf8(utf8Of(c.c)), std::string(1, char(c.byte)));
    }
}

TEST(Cp1251, ProgramTextRoundTrips)
{
    const std::string text = "Записать лог не удалось";
    const std::string bytes = Cp1251::fromUtf8(text);
    // Each character of this text takes one UTF-16 unit in QString and one byte in Windows-1251,
    // so both sizes are 23.
    EXPECT_EQ(bytes.size(), QString::fromStdString(text).size());
    EXPECT_EQ(Cp1251::toUtf8(bytes), text);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The marks count characters, not bytes or UTF-16 units: U+1F600 takes four UTF-8 bytes and a
    // surrogate pair, yet gives one mark.
    const std::string text = "a" + utf8Of(0x00E9) + utf8Of(0x6F22) + utf8Of(0x1F600) + "b";
    EXPECT_EQ(Cp1251::fromUtf8(text), "a???b");
}

TEST(Cp1251, MalformedUtf8IsReplacedWithoutLosingWhatFollows)
{
    const std::string ok = utf8Of(0x0416); // Ж = 0xC6
    struct Case
    {
        std::string input;
        std::string expected;
    };
    // Malformed input costs one mark per bad byte, and decoding resumes at the next byte. In D0 D0
    // 96 the first D0 becomes a mark and D0 96 is still read as Ж.
    const Case cases[] = {
        {"\x80" + ok, "?\xC6"},                // stray continuation byte
        {"\xD0", "?"},                         // cut at the end
        {"\xD0" + ok, "?\xC6"},                // lead byte without its continuation
        {"\xC0\xAF" + ok, "??\xC6"},           // overlong '/'
        {"\xED\xA0\x80" + ok, "???\xC6"},      // surrogate
        {"\xF4\x90\x80\x80" + ok, "????\xC6"}, // beyond U+10FFFF
        {"\xFF\xFE" + ok, "??\xC6"},           // never valid
        {"\xE2\x84" + ok, "??\xC6"},           // three-byte sequence cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Cp1251::fromUtf8(c.input), c.expected);
    }
}

// Windows-1251 text is refused only for a byte it has no character for, or for text past ASCII that is
// well-formed UTF-8, which Russian words in Windows-1251 never are.
TEST(Cp1251, TextSavedInAnotherCodePageIsNotWindows1251)
{
    const std::string russian = "Обороты двигателя, об/мин; Температура ОЖ, °C; УОЗ; Ёмкость №2 «ЭБУ»";
    struct Case
    {
        const char* name;
        std::string bytes;
        bool windows1251;
    };
    // The mixed case counts as Windows-1251 because its second half breaks the UTF-8 sequences, so
    // the whole is no longer well-formed UTF-8.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "Speed 750,5 \"x\"\r\n", true},
        {"Russian in Windows-1251", Cp1251::fromUtf8(russian), true},
        {"every capital", Cp1251::fromUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), true},
        {"every small letter", Cp1251::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"), true},
        {"Russian in UTF-8", russian, false},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + russian, false},
        {"a byte without a character", Cp1251::fromUtf8("Ток") + "\x98", false},
        {"UTF-8 and Windows-1251 mixed", russian + Cp1251::fromUtf8(russian), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp1251::isWindows1251(c.bytes), c.windows1251) << c.name;
}

TEST(Cp1251, NulAndAsciiPassThrough)
{
    // The explicit length keeps the NUL inside the string; without it the text would end after
    // "A".
    const std::string bytes("A\0z\x7F", 4);
    EXPECT_EQ(Cp1251::toUtf8(bytes), bytes);
    EXPECT_EQ(Cp1251::fromUtf8(bytes), bytes);
    EXPECT_EQ(Cp1251::toUtf8(""), "");
}
} // namespace
