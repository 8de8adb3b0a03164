#pragma once

#include "answer/AnswerPayload.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A code the wiper and light unit reports in its 53 answer: its two bytes, the code and text shown.
struct BusoTroubleCode
{
    uint8_t High = 0;
    uint8_t Low = 0;
    const char* Code = "";
    const char* Text = "";
};

extern const std::array<BusoTroubleCode, 6> BusoTroubleCodes;

// A fault bit of the status record (byte 2 the outputs, byte 3 the rain sensor), listed with the codes.
struct BusoFaultBit
{
    uint8_t Byte = 0; // status record byte
    uint8_t Bit = 0;
    const char* Code = "";
    const char* Text = "";
};

extern const std::array<BusoFaultBit, 16> BusoFaultBits;

// The two fault bytes of a status record, bytes 2 and 3.
using BusoFaultBytes = std::array<uint8_t, 2>;

// A row of the trouble-code grid: column 0 and column 1.
struct BusoCodeRow
{
    std::string Code;
    std::string Text;
    bool operator==(const BusoCodeRow&) const = default;
};

// The grid's rows for a 53 answer: the codes of its complete records, then a row for each set fault bit
// of the status record kept for it; a single "no errors" row when there is none of either. nullopt when
// the answer announces codes but holds no complete record, so the grid keeps what it shows.
std::optional<std::vector<BusoCodeRow>> decodeBusoTroubleCodes(const AnswerPayload& payload,
                                                               BusoFaultBytes faults);
