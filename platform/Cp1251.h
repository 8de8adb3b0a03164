#pragma once

#include <string>
#include <string_view>

// Windows-1251 <-> UTF-8 with a table of our own. Bytes without a character become U+FFFD;
// characters Windows-1251 cannot hold become '?'.
namespace Cp1251 {
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);
} // namespace Cp1251
