#pragma once

#include <cstdint>
#include <span>
#include <string>

// Bytes as the program writes them in hex: two upper-case digits each, one space between ("31 FB FF").
inline std::string hexText(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const uint8_t b : bytes) {
        if (!out.empty())
            out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}
