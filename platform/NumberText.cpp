#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace {
struct ValueWord
{
    std::string_view text;
    double value;
};

// Words that stand for a state instead of a number.
constexpr std::array<ValueWord, 12> ValueWords = {{
    {"да", 1},
    {"есть", 1},
    {"вкл.", 1},
    {"стоп", 1},
    {"Осн.", 1},
    {"1", 1},
    {"---", 0},
    {"", 0},
    {"нет", 0},
    {"выкл.", 0},
    {"0", 0},
    {"Альт.", 0},
}};

// The exact decimal value of a double: value = ±0.digits × 10^point, digits without leading zeros
// (empty for zero).
struct Decimal
{
    bool negative = false;
    std::string digits;
    int point = 0;

    // How many leading digits are those of the exact value; past them the value goes on unknown.
    int known = std::numeric_limits<int>::max();

    bool isZero() const { return digits.empty(); }
};

// A finite non-zero |v| as an odd mantissa times a power of two.
struct BinaryParts
{
    uint64_t mantissa;
    int lowBit;
};

BinaryParts binaryParts(double v)
{
    int exponent;
    const double fraction = std::frexp(v, &exponent);
    BinaryParts b{static_cast<uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
    while ((b.mantissa & 1) == 0) {
        b.mantissa >>= 1;
        ++b.lowBit;
    }
    return b;
}

// A double has as many decimal fraction digits as binary fraction digits, so printing exactly that
// many gives its exact value with no rounding at all.
Decimal exactDecimal(double v)
{
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0)
        return d;
    const auto [mantissa, lowBit] = binaryParts(v);
    const int fractionDigits = lowBit < 0 ? -lowBit : 0;
    std::string text(size_t(std::snprintf(nullptr, 0, "%.*f", fractionDigits, v)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", fractionDigits, v);

    const size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fractional = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (whole == "0")
        whole.clear();
    d.digits = whole + fractional;
    d.point = int(whole.size());
    const size_t first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first);
    d.point -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// Digits that the quick form below vouches for; texts never round further down than this.
constexpr int kLeadingDigits = 24;
constexpr int kPrintedDigits = 32;

// An upper bound of the significant digits of the exact decimal value of a finite non-zero v: the
// mantissa's digits, and one digit of five per fraction bit (2^-k = 5^k / 10^k).
int significantDigitsAtMost(double v)
{
    const auto [mantissa, lowBit] = binaryParts(v);
    const double mantissaDigits = std::log10(static_cast<double>(mantissa)) + 1;
    if (lowBit >= 0)
        return static_cast<int>(mantissaDigits + lowBit * 0.30103) + 1;
    return static_cast<int>(mantissaDigits - lowBit * 0.69898) + 1;
}

// The first kLeadingDigits digits of the exact value, cut off, not rounded, which is all the rounding
// needs: printing the exact expansion of a double with many fraction bits costs far more. A correctly
// rounded print of more digits carries into the leading ones only through a run of nines, which leaves
// the printed tail all zeros; then, and for short values, the exact expansion is made.
Decimal leadingDecimal(double v)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific,
                                      kPrintedDigits - 1);
    const std::string_view printed(text, size_t(result.ptr - text));
    const size_t e = printed.find('e');
    if (result.ec != std::errc() || e == std::string_view::npos || printed.size() < 2 || printed[1] != '.')
        return exactDecimal(v);
    const std::string mantissa = std::string(1, printed[0]) + std::string(printed.substr(2, e - 2));
    if (mantissa.size() != size_t(kPrintedDigits) || mantissa[0] == '0')
        return exactDecimal(v);
    const bool exact = significantDigitsAtMost(std::fabs(v)) < kPrintedDigits;
    if (!exact && mantissa.find_first_not_of('0', kLeadingDigits) == std::string::npos)
        return exactDecimal(v);
    int exponent = 0;
    std::from_chars(printed.data() + e + 1 + (printed[e + 1] == '+'), printed.data() + printed.size(), exponent);
    Decimal d;
    d.negative = std::signbit(v);
    d.digits = exact ? mantissa : mantissa.substr(0, kLeadingDigits);
    d.point = exponent + 1;
    if (!exact)
        d.known = kLeadingDigits;
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// The value's digits as far as rounding to `keep(point)` leading digits needs them.
template <typename Keep>
Decimal decimalFor(double v, Keep keep)
{
    Decimal d = leadingDecimal(v);
    if (keep(d) >= d.known)
        d = exactDecimal(v);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero. The digits are exact, so a next digit
// of 5 or more means at least half: exact ties go up in magnitude.
void roundTo(Decimal& d, int keep)
{
    if (keep < 0 || size_t(keep) >= d.digits.size())
        return keep < 0 ? d.digits.clear() : void();
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty())
        d.point = 0;
}

// Digit at position i counted from the first (0), zero beyond the stored ones.
char digitAt(const Decimal& d, int i)
{
    return i >= 0 && size_t(i) < d.digits.size() ? d.digits[size_t(i)] : '0';
}

std::string sign(const Decimal& d)
{
    return d.negative && !d.isZero() ? "-" : "";
}

// "d,ddddE<exp>": the mantissa without trailing zeros, the exponent without "+".
std::string exponentForm(const Decimal& d, int minExponentDigits)
{
    std::string out = sign(d);
    out += d.digits.empty() ? '0' : d.digits[0];
    if (d.digits.size() > 1)
        out += "," + d.digits.substr(1);
    const int exponent = d.isZero() ? 0 : d.point - 1;
    std::string digits = std::to_string(std::abs(exponent));
    if (int(digits.size()) < minExponentDigits)
        digits.insert(0, size_t(minExponentDigits) - digits.size(), '0');
    return out + "E" + (exponent < 0 ? "-" : "") + digits;
}

// Plain notation with exactly `decimals` digits after the separator.
std::string plainForm(const Decimal& d, int decimals)
{
    std::string out = sign(d);
    if (d.point <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.point; ++i)
            out += digitAt(d, i);
    }
    if (decimals > 0) {
        out += ',';
        for (int i = 0; i < decimals; ++i)
            out += digitAt(d, d.point + i);
    }
    return out;
}

std::optional<std::string> special(double v)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    return std::nullopt;
}

std::string generalForm(double v, int precision, int minExponentDigits)
{
    if (auto text = special(v))
        return *text;
    Decimal d = decimalFor(v, [&](const Decimal&) { return std::max(precision, 1); });
    roundTo(d, std::max(precision, 1));
    if (d.isZero())
        return "0";
    if (d.point > std::max(precision, 1) || d.point < -3)
        return exponentForm(d, minExponentDigits);
    return plainForm(d, std::max(0, int(d.digits.size()) - d.point));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

namespace NumberText {
std::string fixed(double v, int precision, int digits)
{
    if (auto text = special(v))
        return *text;
    precision = std::max(precision, 1);
    digits = std::max(digits, 0);
    // Rounded to the precision in exponent form, else to the decimals the precision leaves.
    const auto keep = [&](const Decimal& d) {
        const int integerDigits = std::max(d.point, 0);
        return integerDigits > precision ? precision : d.point + std::min(digits, precision - integerDigits);
    };
    Decimal d = decimalFor(v, keep);
    const bool tooLong = std::max(d.point, 0) > precision;
    roundTo(d, keep(d));
    // Rounding may also carry into one more digit than the precision holds.
    if (tooLong || d.point > precision)
        return exponentForm(d, 1);
    return plainForm(d, digits);
}

std::string general(double v, int precision)
{
    return generalForm(v, precision, 1);
}

std::string generalExp2(double v, int precision)
{
    return generalForm(v, precision, 2);
}

std::string integer(int64_t v)
{
    return std::to_string(v);
}

std::string hex(uint64_t v, int digits)
{
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, 16).ptr;
    std::string out(buffer, end);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (int(out.size()) < digits)
        out.insert(0, size_t(digits) - out.size(), '0');
    return out;
}

std::optional<double> word(std::string_view text)
{
    for (const ValueWord& w : ValueWords)
        if (text == w.text)
            return w.value;
    return std::nullopt;
}

double read(std::string_view text)
{
    if (const auto v = word(text))
        return *v;
    return parse(text).value_or(0.0);
}

// [sign] digits [("," | ".") digits] [("E" | "e") [sign] digits], with at least one mantissa digit.
std::optional<double> parse(std::string_view text)
{
    std::string plain;
    size_t i = 0;
    const auto takeDigits = [&] {
        const size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            plain += text[i++];
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    size_t mantissaDigits = takeDigits();
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        plain += '.';
        ++i;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace NumberText
