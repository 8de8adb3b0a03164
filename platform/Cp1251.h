#pragma once

#include <string>
#include <string_view>

// Windows-1251 <-> UTF-8 with a table of our own. Bytes without a character become U+FFFD;
// characters Windows-1251 cannot hold become '?'.
namespace Cp1251 {
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);
// Whether bytes can be Windows-1251 text: not when one of them has no character there, nor when the text
// past ASCII is well-formed UTF-8 (a file saved as UTF-8; Russian words in Windows-1251 are not).
bool isWindows1251(std::string_view bytes);
} // namespace Cp1251
