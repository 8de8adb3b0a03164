#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// A row of the Kalina Lux configuration list: the texts of its flag's two values.
struct EPLuxConfigurationRow
{
    const char* Flag0;
    const char* Flag1;
    bool Flag1First; // the pick list offers Flag1 first
};

extern const std::array<EPLuxConfigurationRow, 8> EPLuxConfigurationRows;

// The configuration write as captured at the click: which rows showed a flag text, and their flags. It
// travels packed in the one-shot WriteRequest member, so that what is written is what the list showed then.
struct EPLuxConfigurationWrite
{
    uint8_t Rows = 0;  // bit r: row r is written
    uint8_t Flags = 0; // bit r: its flag

    // The texts of the eight rows; a text that is neither of the row's flag texts ("---") is left out.
    static EPLuxConfigurationWrite capture(std::span<const std::string, 8> values);
    // Never 0, so that a write of no row still counts as asked for.
    int32_t pack() const;
    static std::optional<EPLuxConfigurationWrite> unpack(int32_t request);
    // The text row shows for its flag.
    static const char* text(size_t row, bool flag1);
};
