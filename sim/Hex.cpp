/*
 * Turns bytes into upper-case hex text and back; both readers rely on digit(), whose -1 marks a
 * character that is no hex digit.
 */
#include "sim/Hex.h"

namespace SimHex {

int digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int byteToken(std::string_view token)
{
    if (token.size() != 2 || digit(token[0]) < 0 || digit(token[1]) < 0)
        return -1;
    return digit(token[0]) * 16 + digit(token[1]);
}

std::string format(const std::vector<uint8_t>& bytes, char sep)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && sep)
            out += sep;
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

bool parse(std::string_view text, std::vector<uint8_t>& out)
{
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // The two digits of a byte must touch: "7F81" and "7F 81" both give 7F 81, while "7 F" or
        // a lone last digit fails, with the bytes read before it left in out.
        if (i + 1 >= text.size() || digit(text[i]) < 0 || digit(text[i + 1]) < 0)
            return false;
        out.push_back(uint8_t(digit(text[i]) * 16 + digit(text[i + 1])));
        i += 2;
    }
    return true;
}

} // namespace SimHex
