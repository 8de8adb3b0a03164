#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SimHex {

// 0..15 for a hexadecimal digit, -1 otherwise.
int digit(char c);
// A token of exactly two hex digits ("7F"); -1 otherwise.
int byteToken(std::string_view token);
// Upper-case hex of the bytes, separated by sep when it is not 0.
std::string format(const std::vector<uint8_t>& bytes, char sep = ' ');
// Bytes of a text of hex digit pairs, blanks allowed between bytes; false on anything else.
bool parse(std::string_view text, std::vector<uint8_t>& out);

} // namespace SimHex
