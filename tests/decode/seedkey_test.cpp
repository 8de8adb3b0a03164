/*
 * Checks the test key algorithm, the parsing of key file lines into entries by unit code, and the
 * byte order of an access code. Parsing reports a bad line by an empty result, and the file level
 * skips it and goes on.
 */
#include "decode/SeedKey.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedKey, TestAlgorithmIsXorOfBothHalvesRotatedBySeven)
{
    // seed ^ 0x01234567 ^ 0x89ABCDEF = 0x11223344 ^ 0x88888888 = 0x99AABBCC; rotated left by 7 bits.
    uint32_t x = 0x99AABBCC;
    // A rotation, not a plain shift: the top seven bits, 0x4C, come back at the low end and give
    // 0xD55DE64C.
    uint32_t expected = (x << 7) | (x >> 25);
    EXPECT_EQ(SeedKey::computeKey("test-xor", 0x0123456789ABCDEFull, 0x11223344), expected);
    EXPECT_NE(SeedKey::computeKey("test-xor", 0x0123456789ABCDEFull, 0x11223345), expected);
    // An unknown algorithm name yields no key at all, not a key of zero.
    EXPECT_FALSE(SeedKey::computeKey("vaz-real", 0x0123456789ABCDEFull, 0x11223344));
}

TEST(SeedKey, KeyFileLines)
{
    struct Case
    {
        const char* line;
        bool valid;
        int code;
        uint64_t access;
    };
    // A valid line has exactly three fields, with a unit code of 31 or 32 here and 16 hex digits
    // in either case. Tabs, a trailing comment and a carriage return are tolerated.
    const Case cases[] = {
        {"31 0123456789ABCDEF test-xor", true, 31, 0x0123456789ABCDEFull},
        {"  32\tfedcba9876543210  test-xor  # comment", true, 32, 0xFEDCBA9876543210ull},
        {"31 0123456789ABCDEF test-xor\r", true, 31, 0x0123456789ABCDEFull},
        {"# 31 0123456789ABCDEF test-xor", false, 0, 0},
        {"", false, 0, 0},
        {"33 0123456789ABCDEF test-xor", false, 0, 0},
        {"31 0123456789ABCDE test-xor", false, 0, 0},
        {"31 0123456789ABCDEF0 test-xor", false, 0, 0},
        {"31 0123456789ABCDEG test-xor", false, 0, 0},
        {"31 0123456789ABCDEF", false, 0, 0},
        {"31 0123456789ABCDEF other", false, 0, 0},
        {"31 0123456789ABCDEF test-xor extra", false, 0, 0},
    };
    for (const Case& c : cases) {
        auto e = SeedKey::parseLine(c.line);
        ASSERT_EQ(bool(e), c.valid) << c.line;
        if (e) {
            EXPECT_EQ(e->unitCode, c.code);
            EXPECT_EQ(e->accessCode, c.access);
            EXPECT_EQ(e->algorithm, "test-xor");
        }
    }
}

TEST(SeedKey, FileKeepsValidLinesByCode)
{
    auto entries = SeedKey::parseFile("31 1111111111111111 test-xor\nbad line\n32 2222222222222222 test-xor\n"
                                      "31 3333333333333333 test-xor\n");
    // Two entries from three valid lines: the second line for 31 replaces the first. The size is
    // asserted before the lookups because operator[] would add a missing code.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[31].accessCode, 0x3333333333333333ull);
    EXPECT_EQ(entries[32].accessCode, 0x2222222222222222ull);
    EXPECT_TRUE(SeedKey::loadFile("/nonexistent/seedkey.cfg").empty());
}

TEST(SeedKey, AccessCodeBytesInWireOrder)
{
    uint8_t b[8];
    // Writes eight bytes into the caller's buffer, highest byte first.
    SeedKey::accessCodeBytes(0x0123456789ABCDEFull, b);
    EXPECT_EQ(b[0], 0x01);
    EXPECT_EQ(b[7], 0xEF);
}

} // namespace
