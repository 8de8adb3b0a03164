/*
 * Converts text between Windows-1251 and UTF-8, one character at a time by way of its code point.
 * Towards UTF-8, a byte from 0x80 up is looked up in a table and then encoded; the way back
 * decodes a sequence, then computes its byte or searches the lower half of that table. The
 * encoding test runs the same decoder over the bytes to tell the two apart. Nothing keeps state
 * between calls, and the conversions replace what they cannot map instead of failing.
 */
#include "platform/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
constexpr char32_t NoChar = 0xFFFD;

// Characters of the bytes 0x80..0xFF. 0x98 has none.
constexpr std::array<char32_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    NoChar, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+0416 becomes 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[pos]; returns its length, or 0 when malformed
// (truncated, overlong, surrogate, beyond U+10FFFF).
size_t decodeUtf8(std::string_view text, size_t pos, char32_t& c)
{
    const auto byte = [&](size_t i) { return uint8_t(text[pos + i]); };
    const uint8_t lead = byte(0);
    size_t length;
    // The smallest code point that needs this length. It rejects overlong forms: 0xC0 0x80 decodes
    // to 0, which is below 0x80.
    char32_t min;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    // pos must lie inside the text, because the lead byte is read before this check.
    if (text.size() - pos < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

char toByte(char32_t c)
{
    if (c < 0x80)
        return char(c);
    // These 64 letters fill 0xC0..0xFF in code point order, so U+0430 gives 0xC0 + 0x20 = 0xE0 and
    // only the other 64 entries need a search.
    if (c >= 0x0410 && c <= 0x044F)
        return char(0xC0 + (c - 0x0410));
    // Without the NoChar test, U+FFFD would match the empty slot and come out as byte 0x98.
    for (size_t i = 0; i < 0x40; ++i)
        if (HighHalf[i] == c && c != NoChar)
            return char(0x80 + i);
    return '?';
}
} // namespace

namespace Cp1251 {
std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const uint8_t b = uint8_t(ch);
        appendUtf8(out, b < 0x80 ? char32_t(b) : HighHalf[b - 0x80]);
    }
    return out;
}

std::string fromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t c;
        const size_t length = decodeUtf8(utf8, pos, c);
        if (length == 0) {
            out += '?'; // a malformed byte stands for one unknown character
            // Only one byte is skipped, so decoding can pick up again at the next lead byte; a
            // cut-off 0xE2 0x84 gives two question marks.
            ++pos;
        } else {
            out += toByte(c);
            pos += length;
        }
    }
    return out;
}

bool isWindows1251(std::string_view bytes)
{
    const auto withoutChar = [](char ch) {
        return uint8_t(ch) >= 0x80 && HighHalf[uint8_t(ch) - 0x80] == NoChar;
    };
    if (std::ranges::any_of(bytes, withoutChar))
        return false;
    bool beyondAscii = false;
    for (size_t pos = 0; pos < bytes.size();) {
        char32_t c;
        const size_t length = decodeUtf8(bytes, pos, c);
        // The first malformed sequence decides: in 0xCF 0xF0 the lead byte has no continuation
        // byte after it, so this is not UTF-8.
        if (length == 0)
            return true;
        beyondAscii = beyondAscii || length > 1;
        pos += length;
    }
    // Pure ASCII, empty text included, reads the same in both encodings and passes.
    return !beyondAscii;
}
} // namespace Cp1251
