#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One code of the Priora electropackage: its record is 80 nn, nn the code number in BCD.
struct EPPrioraTroubleCode
{
    uint8_t Low = 0;
    const char* Code = "";
    const char* Text = "";
};

extern const std::array<EPPrioraTroubleCode, 52> EPPrioraTroubleCodes;

// The grid's rows for a 53 answer: one row per complete two-byte record (a record not in the table shows
// its two bytes in hexadecimal), or the single "no errors" row with an empty text; nullopt when the answer
// announces codes but holds no complete record, so the grid keeps what it shows.
std::optional<std::vector<UnitCodeRow>> decodeEPPrioraTroubleCodes(const AnswerPayload& payload);
