#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A trouble code of the climate units: its two bytes as the unit sends them, and the two columns shown.
struct ClimateTroubleCode
{
    uint8_t High;
    uint8_t Low;
    const char* Code;
    const char* Text;
};

extern const std::array<ClimateTroubleCode, 58> ClimateTroubleCodes;

// The grid's rows for a [58 n r...] answer of three-byte records (code high, code low, status): one row per
// complete record, or a single "no errors" row; nullopt when not one announced record is complete.
std::optional<std::vector<UnitCodeRow>> decodeClimateTroubleCodes(const AnswerPayload& payload);
