#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A trouble code of the ABS units: its two bytes, the code shown and its text. One code reads differently
// on the ABS 5.3.
struct AbsTroubleCode
{
    uint8_t High;
    uint8_t Low;
    const char* Code;
    const char* Text;
    const char* Text53 = nullptr; // the ABS 5.3's text, when it has its own
};

inline constexpr size_t AbsTroubleCodeCount = 32;
extern const std::array<AbsTroubleCode, AbsTroubleCodeCount> AbsTroubleCodes;

// The trouble-code grid's rows for a 58 answer of the unit: three bytes per code (the status byte is not
// shown); nullopt when the answer holds no complete record.
std::optional<std::vector<UnitCodeRow>> decodeAbsTroubleCodes(const AnswerPayload& payload, int unitCode);
