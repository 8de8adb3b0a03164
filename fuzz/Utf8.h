/*
 * Decodes the text one sequence at a time, lead byte then continuation bytes, and returns false at
 * the first malformed one; an empty text passes.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Well-formed UTF-8: every text the program shows is, whatever bytes a unit sent.
inline bool isUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        int more = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence's last byte is at i + more, so one cut off by the end is refused before the
        // loop reads past it.
        if (i + size_t(more) >= s.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<uint8_t>(s[i + size_t(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Smallest code point per count of continuation bytes, which refuses overlong forms: C0 80
        // decodes to 0, below 0x80.
        static constexpr uint32_t Lowest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < Lowest[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}
