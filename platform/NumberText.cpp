#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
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

    bool isZero() const { return digits.empty(); }
};

// The decimal digits of a printed non-negative number ("123.4500"), without leading and trailing zeros.
Decimal fromPrinted(std::string_view text, bool negative)
{
    Decimal d;
    d.negative = negative;
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    const std::string_view fractional =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole == "0")
        whole = {};
    d.digits.reserve(whole.size() + fractional.size());
    d.digits.append(whole).append(fractional);
    d.point = int(whole.size());
    const size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return d;
    }
    d.digits.erase(0, first);
    d.point -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// A double has as many decimal fraction digits as binary fraction digits, so printing exactly that
// many gives its exact value with no rounding at all.
Decimal exactDecimal(double v)
{
    const bool negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0)
        return fromPrinted("0", negative);
    int exponent;
    const double fraction = std::frexp(v, &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int lowBit = exponent - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++lowBit;
    }
    const int fractionDigits = lowBit < 0 ? -lowBit : 0;
    std::array<char, 1100> text; // the longest: a subnormal's 1074 fraction digits behind "0."
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, fractionDigits);
    return fromPrinted(std::string_view(text.data(), size_t(end.ptr - text.data())), negative);
}

// The digits of v, exact at least through `decimals` + 1 places after the point (the place that decides a
// rounding to `decimals` places). Printing a few places more is exact there unless the rounding of the
// last printed place carried into them, which leaves nothing but zeros behind them; only then, and for
// numbers too long to print here, the full expansion is worked out (most values have some 50 exact
// fraction digits, and printing all of them is what makes a record of many values slow).
Decimal decimalThrough(double v, int decimals)
{
    constexpr int kGuard = 4;
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::fixed, decimals + kGuard);
    if (end.ec != std::errc())
        return exactDecimal(v);
    const std::string_view printed(text, size_t(end.ptr - text));
    const std::string_view behind = printed.substr(printed.find('.') + size_t(decimals) + 2);
    if (behind.find_first_not_of('0') == std::string_view::npos)
        return exactDecimal(v);
    return fromPrinted(printed, std::signbit(v));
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
        out.append(1, ',').append(d.digits, 1);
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
    Decimal d = exactDecimal(v);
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
    Decimal d = digits <= 30 ? decimalThrough(v, digits) : exactDecimal(v);
    const int integerDigits = std::max(d.point, 0);
    if (integerDigits > precision) {
        roundTo(d, precision);
        return exponentForm(d, 1);
    }
    roundTo(d, d.point + std::min(digits, precision - integerDigits));
    if (d.point > precision) // rounding carried into one more digit than the precision holds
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
