// The number reader takes texts from grids, tolerance files and user input; the formatter writes what
// it reads back. Properties: reading never fails, a number read is finite, what the formatter writes is
// a number again, within the rounding its precision allows, and 17 significant digits give the value back.
#include "fuzz/Check.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool hasNonZeroDigit(std::string_view text)
{
    for (char c : text)
        if (c >= '1' && c <= '9')
            return true;
    return false;
}

// A text written by the formatter: readable, and a minus sign only before a non-zero digit.
double readBack(const std::string& text)
{
    const auto value = NumberText::parse(text);
    FUZZ_CHECK(value.has_value());
    FUZZ_CHECK(text[0] != '-' || hasNonZeroDigit(text));
    return *value;
}

// Half a unit in the last place the text shows: the plain form rounds to its decimals (fewer than shown
// when the precision runs out), the exponent form to its precision.
long double roundingBound(const std::string& text, int precision, int digits)
{
    const auto e = text.find('E');
    if (e != std::string::npos) {
        const int exponent = std::stoi(text.substr(e + 1));
        return 0.5L * std::pow(10.0L, exponent - precision + 1);
    }
    const size_t start = text[0] == '-' ? 1 : 0;
    const size_t comma = text.find(',');
    const std::string whole =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const int integerDigits = whole == "0" ? 0 : int(whole.size());
    const int decimals = std::min(digits, precision - integerDigits);
    return 0.5L * std::pow(10.0L, -decimals);
}

void checkFixed(double v, int precision, int digits)
{
    const std::string text = NumberText::fixed(v, precision, digits);
    const double back = readBack(text);
    const long double error = std::fabs(static_cast<long double>(back) - v);
    // The reader itself rounds to the nearest double.
    const long double slack = std::fabs(static_cast<long double>(v)) * 1e-15L + 1e-300L;
    FUZZ_CHECK(error <= roundingBound(text, precision, digits) + slack);
}

void checkGeneral(double v, int precision)
{
    const std::string text = NumberText::general(v, precision);
    readBack(text);
    int significant = 0;
    bool started = false;
    for (char c : text.substr(0, text.find('E'))) {
        started = started || (c >= '1' && c <= '9');
        significant += started && c >= '0' && c <= '9';
    }
    FUZZ_CHECK(significant <= precision);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double lenient = NumberText::read(text);
    FUZZ_CHECK(std::isfinite(lenient));
    const auto strict = NumberText::parse(text);
    if (!strict)
        return 0;
    const double v = *strict;
    FUZZ_CHECK(std::isfinite(v));
    FUZZ_CHECK(lenient == v);
    // Near the largest double, rounding to a few digits may carry past it ("2E308"), which no reader
    // takes; the program's values are nowhere near.
    if (std::fabs(v) > 1e307)
        return 0;

    FUZZ_CHECK(readBack(NumberText::general(v, 17)) == v);
    FUZZ_CHECK(readBack(NumberText::generalExp2(v, 17)) == v);
    checkGeneral(v, 5);
    checkGeneral(v, 7);
    // The precisions and decimals the program's texts use, and one picked by the input.
    checkFixed(v, 5, 1);
    checkFixed(v, 5, 2);
    checkFixed(v, 5, 3);
    checkFixed(v, 7, 0);
    checkFixed(v, 1 + int(size % 15), int(size % 9));
    return 0;
}
