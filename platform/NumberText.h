#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one number formatter and reader of the program. The decimal separator is always ','.
// Rounding works on the exact binary value, half away from zero. NaN and infinities are written
// "NAN", "INF", "-INF", which the readers do not take for numbers.
namespace NumberText {
// Fixed notation with precision p (significant digits) and d decimals, falling back to exponent form
// when the integer part has more than p digits: (1279.98046875, 5, 2) -> "1280,00"; (393210, 5, 0) ->
// "3,9321E5".
std::string fixed(double v, int precision, int digits);
// At most p significant digits, no trailing zeros: 16.5 -> "16,5", 15 -> "15".
std::string general(double v, int precision);
// As general, with the exponent written with at least two digits ("1,5E20", "1E-05").
std::string generalExp2(double v, int precision);
std::string integer(int64_t v);
// Upper-case hexadecimal, zero-padded to at least digits.
std::string hex(uint64_t v, int digits);
// The value of a state word (1 or 0), nothing for any other text.
std::optional<double> word(std::string_view text);
// Lenient reader for display texts: the value words first, then a number; anything else gives 0. Never
// throws.
double read(std::string_view text);
// Strict reader for user input: a number ("," or "." as separator, optional exponent) or nothing.
std::optional<double> parse(std::string_view text);
} // namespace NumberText
