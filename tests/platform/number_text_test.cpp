/*
 * Checks how doubles and integers become text with a decimal comma, and how such text, or a status
 * word, becomes a number again. Tables pair a value with the exact string expected, and a trace
 * names the row that fails. For rounding, a second opinion comes from roundedByHand, which works
 * on the full decimal expansion and shares no code path with the formatter call it is compared to.
 * The random tests use constant seeds, so a failure shows up again on the next run.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
// The precision limits the significant digits and digits sets the places after the comma; where
// both bite, the precision wins and zeros fill the rest. 319.9951171875 with 5 and 3 is cut to
// 320.00 and then shown as 320,000.
struct FixedCase
{
    double value;
    int precision;
    int digits;
    const char* text;
};

TEST(NumberText, Fixed)
{
    // An integer part longer than the precision switches to exponent form, and digits then no
    // longer counts: 123456 with 5 and 2 gives 1,2346E5. The mantissa drops its trailing zeros, so
    // 100000 is plain 1E5. A minus sign survives only if a nonzero digit does: -0.04 at one place
    // is 0,0, while -0.05 is -0,1.
    const FixedCase cases[] = {
        {1279.98046875, 5, 2, "1280,00"},
        {319.9951171875, 5, 3, "320,000"},
        {156.25, 5, 1, "156,3"},
        {156.25, 4, 1, "156,3"},
        {-0.0, 5, 1, "0,0"},
        {-0.04, 5, 1, "0,0"},
        {-0.05, 5, 1, "-0,1"}, // -0.05000000000000000277 is beyond the tie
        {393210, 5, 0, "3,9321E5"},
        {-393210, 5, 0, "-3,9321E5"},
        {393215, 5, 0, "3,9322E5"}, // exact tie, away from zero
        {100000, 5, 0, "1E5"},
        {123456, 5, 2, "1,2346E5"},
        {1e20, 5, 1, "1E20"},
        {99999.6, 5, 1, "1E5"}, // rounding to five digits carries into a sixth
        {99999.4, 5, 1, "99999,0"},
        {12345.678, 5, 2, "12346,00"}, // five digits before the separator leave none after it
        {1234.5678, 5, 3, "1234,600"},
        {2.675, 5, 2, "2,67"}, // 2.67499999999999982236431605997495353221893310546875
        {1.005, 5, 2, "1,00"}, // 1.00499999999999989341858963598497211933135986328125
        {0.125, 5, 2, "0,13"}, // exact tie
        {-1.25, 5, 1, "-1,3"},
        {2.5, 5, 0, "3"},
        {-2.5, 5, 0, "-3"},
        {0.4, 5, 0, "0"},
        {-0.4, 5, 0, "0"},
        {20, 5, 1, "20,0"},
        {12.8, 5, 1, "12,8"},
        {1, 5, 3, "1,000"},
        {0, 5, 2, "0,00"},
        {0.0696 * 30, 5, 1, "2,1"},
        {0.0696 * 255, 5, 1, "17,7"},
        {5.5, 6, 2, "5,50"},
        {std::nextafter(0.125, 0.0), 5, 2, "0,12"}, // just below the tie, a long run of nines
        {std::nextafter(0.125, 1.0), 5, 2, "0,13"},
        {0.1 + 0.2, 5, 3, "0,300"},
        {0.1, 30, 28, "0,1000000000000000055511151231"}, // more digits than the quick form gives
        {0.57554 * 23130, 5, 1, "13312,0"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.precision << "/" << c.digits);
        EXPECT_EQ(NumberText::fixed(c.value, c.precision, c.digits), c.text);
    }
}

// There is no count of places here: the precision alone bounds the digits, and trailing zeros are
// dropped.
struct GeneralCase
{
    double value;
    int precision;
    const char* text;
};

TEST(NumberText, General)
{
    // Small values stay plain down to 0,0001, and 0.00001 turns into 1E-5. A carry may shorten the
    // text, as 9.99999 at three digits becomes 10. The tie -3.25 at two digits goes away from zero
    // to -3,3.
    const GeneralCase cases[] = {
        {16.5, 5, "16,5"},
        {15, 5, "15"},
        {0, 7, "0"},
        {-0.0, 7, "0"},
        {-16.5, 5, "-16,5"},
        {0.1, 15, "0,1"},
        {1.0 / 3, 7, "0,3333333"},
        {2.0 / 3, 5, "0,66667"},
        {12345, 5, "12345"},
        {123456, 5, "1,2346E5"},
        {0.0001, 7, "0,0001"},
        {0.00001, 7, "1E-5"},
        {1.5e20, 7, "1,5E20"},
        {9.99999, 3, "10"},
        {-3.25, 2, "-3,3"},
        {5.2 + 0.05 * 200, 15, "15,2"},
        {100, 2, "1E2"}, // more integer digits than the precision
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.precision);
        EXPECT_EQ(NumberText::general(c.value, c.precision), c.text);
    }
}

TEST(NumberText, GeneralWithTwoDigitExponent)
{
    // The exponent has at least two digits here, so 1E-5 becomes 1E-05 while 1E100 keeps its
    // three. 12345678 has eight integer digits against a precision of 7, so it takes exponent form
    // and its mantissa 1.2345678 rounds to 1,234568.
    const GeneralCase cases[] = {
        {1.5e20, 7, "1,5E20"}, {0.00001, 7, "1E-05"}, {1.5e-7, 7, "1,5E-07"},  {1e100, 7, "1E100"},
        {12.8, 7, "12,8"},     {-40, 7, "-40"},       {1234567, 7, "1234567"}, {12345678, 7, "1,234568E07"},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.precision);
        EXPECT_EQ(NumberText::generalExp2(c.value, c.precision), c.text);
    }
}

TEST(NumberText, IntegerAndHex)
{
    EXPECT_EQ(NumberText::integer(0), "0");
    EXPECT_EQ(NumberText::integer(-5), "-5");
    // The lowest 64-bit value has no positive counterpart, so a conversion that negates first and
    // prints afterwards would overflow on it.
    EXPECT_EQ(NumberText::integer(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // The second argument is a least width, not a fixed one: 0x5 is padded to 05, but 0x1234 keeps
    // all four digits.
    EXPECT_EQ(NumberText::hex(0xAB, 2), "AB");
    EXPECT_EQ(NumberText::hex(0x5, 2), "05");
    EXPECT_EQ(NumberText::hex(0x1234, 2), "1234");
    // Zero at width zero still yields a digit, not an empty string.
    EXPECT_EQ(NumberText::hex(0, 0), "0");
    EXPECT_EQ(NumberText::hex(0xFFFFFFFFFFFFFFFFull, 4), "FFFFFFFFFFFFFFFF");
}

TEST(NumberText, NonFiniteValuesDoNotLookLikeNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The loop keeps the braced list alive until it ends, so the reference to each string stays
    // valid. Whatever text stands for a non-finite value, parse has to refuse it and read has to
    // fall back to 0.
    for (const std::string& text :
         {NumberText::fixed(nan, 5, 1), NumberText::general(inf, 7), NumberText::generalExp2(-inf, 7)}) {
        EXPECT_FALSE(NumberText::parse(text).has_value()) << text;
        EXPECT_EQ(NumberText::read(text), 0.0) << text;
    }
}

struct ReadCase
{
    const char* text;
    double value;
};

TEST(NumberText, ReadWordsAndNumbers)
{
    // A text that is neither a known word nor a complete number reads as 0, so a caller can't tell
    // "0" from rubbish by the result. Comma and point both separate, and digits may be absent on
    // one side of the separator, but not on both. Spaces, units and a second separator spoil the
    // whole text, and 1e999, too large for a double, gives 0 and not infinity.
    const ReadCase cases[] = {
        {"да", 1},      {"есть", 1},    {"вкл.", 1},   {"стоп", 1},       {"Осн.", 1},   {"1", 1},
        {"---", 0},     {"нет", 0},     {"выкл.", 0},  {"0", 0},          {"Альт.", 0},  {"", 0},
        {"12,8", 12.8}, {"-3.5", -3.5}, {"1E3", 1000}, {"1,5e-2", 0.015}, {"+2", 2},     {",5", 0.5},
        {"5,", 5},      {"007", 7},     {"abc", 0},    {"inf", 0},        {"nan", 0},    {"INF", 0},
        {"1E", 0},      {"1E+", 0},     {"--1", 0},    {"-", 0},          {",", 0},      {"1,2,3", 0},
        {" 1", 0},      {"1 ", 0},      {"0x10", 0},   {"1e999", 0},      {"12,8 V", 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is exact, so "12,8" has to give the very double that the literal 12.8
        // gives.
        EXPECT_EQ(NumberText::read(c.text), c.value);
    }
}

TEST(NumberText, ParseIsStrict)
{
    // The result is an optional, and an empty one compares unequal to any number, so these lines
    // also check that a value is there.
    EXPECT_EQ(NumberText::parse("12,8"), 12.8);
    EXPECT_EQ(NumberText::parse("12.8"), 12.8);
    EXPECT_EQ(NumberText::parse("-0,5"), -0.5);
    EXPECT_EQ(NumberText::parse("1E3"), 1000.0);
    // Words are unknown to parse: "---", which read takes as 0, is refused here like any other
    // text that is no number.
    for (const char* text : {"", "---", "abc", "1,2.3", "1e", "e5", "12,8x", "nan", "inf", "-"})
        EXPECT_FALSE(NumberText::parse(text).has_value()) << text;
    // The explicit length of 3 carries the zero byte into the view; without it the view would end
    // after "1" and parse well. The literal is split because "\02" would be read as a single octal
    // escape.
    EXPECT_FALSE(NumberText::parse(std::string_view("1\0"
                                                    "2",
                                                    3))
                     .has_value());
}

// Rounding is decided by the exact digits of the binary value, also where printing a few more places
// would round a run of nines up into the deciding place.
TEST(NumberText, FixedRoundsOnTheExactDigits)
{
    // Rounding twice would show here: 0.1249999999 cut to five significant digits is 0.12500, and
    // that rounds on to 0,13. The right answer, 0,12, needs a single decision on the full value.
    const FixedCase cases[] = {
        {0.1249999999, 5, 2, "0,12"}, {0.124999, 5, 2, "0,12"},      {0.12500001, 5, 2, "0,13"},
        {9.9949999999, 5, 2, "9,99"}, {-0.0049999999, 5, 2, "0,00"}, {99.9999999, 5, 1, "100,0"},
        {0.00443 * 100, 5, 1, "0,4"}, {1234.4999999, 5, 0, "1234"},  {-2.0449999999, 4, 2, "-2,04"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.precision << "/" << c.digits);
        EXPECT_EQ(NumberText::fixed(c.value, c.precision, c.digits), c.text);
    }
}

// The exact decimal expansion of v (to_chars prints every digit of a double exactly), rounded half away
// from zero to `digits` places: the rule spelt out, for values whose integer part leaves room for them.
std::string roundedByHand(double v, int digits)
{
    // No double needs more than 1074 places, so 1100 print it without rounding. The buffer has
    // room for those, the point and 99 integer digits.
    std::vector<char> buffer(1200);
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                   std::chars_format::fixed, 1100)
                         .ptr;
    std::string text(buffer.data(), end);
    const size_t dot = text.find('.');
    // Integer digits and kept places are joined without the point, so a carry can run from one
    // into the other. 12.345 at two places gives "1234".
    std::string kept = text.substr(0, dot) + text.substr(dot + 1, size_t(digits));
    // The first dropped digit settles it, since the text is exact and a 5 there means half or
    // more. The sign was taken off before, so rounding up here is rounding away from zero.
    if (text[dot + 1 + size_t(digits)] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        // Every kept digit was a nine, so the number grows by one: 9.996 at two places goes from
        // "999" to "000" and then to "1000", shown as 10,00.
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    // The places are counted from the end, because a carry may have made the integer part longer.
    std::string out = kept.substr(0, kept.size() - size_t(digits));
    if (digits > 0)
        out += "," + kept.substr(kept.size() - size_t(digits));
    // A result of nothing but zeros loses its minus, as the formatter's does.
    const bool zero = out.find_first_not_of("0,") == std::string::npos;
    return (v < 0 && !zero ? "-" : "") + out;
}

TEST(NumberText, FixedAgreesWithTheExactExpansion)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> raw(0, 65535);
    const double scales[] = {0.0943,      0.00443,    0.75,    0.024,    0.0000625,
                             100.0 / 265, 1.15 / 255, 0.48098, 1 / 1.635};
    for (int i = 0; i < 20000; ++i) {
        const int digits = i % 4;
        // Four counts of places and nine scales share no factor, so each pairing comes up within
        // 36 rounds. The largest size is 32768 * 0.75 / 100, about 246: three integer digits and
        // up to three places fit in the precision of 7, which therefore never shortens the result.
        const double v = (raw(random) - 32768) * scales[size_t(i) % std::size(scales)] / 100;
        ASSERT_EQ(NumberText::fixed(v, 7, digits), roundedByHand(v, digits)) << v;
    }
}

TEST(NumberText, ReadGivesBackWhatWasWritten)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i) {
        const double v = spread(random);
        const std::string text = NumberText::fixed(v, 7, 2);
        // Below 1e5 five integer digits and two places fit in the precision of 7, so the error is
        // at most 0.005, plus a little for binary arithmetic. From 1e5 on a place is lost and the
        // finer bound no longer holds.
        ASSERT_NEAR(NumberText::read(text), v, std::fabs(v) >= 1e5 ? 5.0 : 0.005 + 1e-9) << text;
        const std::string general = NumberText::general(v, 15);
        // Fifteen significant digits keep the relative error within 5e-15, half of what is
        // allowed.
        ASSERT_NEAR(NumberText::read(general), v, std::fabs(v) * 1e-14) << general;
    }
}

TEST(NumberText, WordsAreToldFromNumbers)
{
    // A word is matched as a whole text: "1" and "0" count as words, but "1,0" and "00" are left
    // to the number reader although their values are the same.
    EXPECT_EQ(NumberText::word("1"), 1.0);
    EXPECT_EQ(NumberText::word("0"), 0.0);
    EXPECT_EQ(NumberText::word("---"), 0.0);
    EXPECT_EQ(NumberText::word(""), 0.0);
    for (const char* text : {"2", "1,0", "00", "-1", " 1", "abc"})
        EXPECT_FALSE(NumberText::word(text).has_value()) << text;
}
} // namespace
