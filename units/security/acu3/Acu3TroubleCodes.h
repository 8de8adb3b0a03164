#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One code of the airbag unit: its two answer bytes, the code and text shown, and for the circuit faults
// the possible causes, listed on the rows below it (unused places are null).
struct Acu3TroubleCode
{
    uint8_t High = 0;
    uint8_t Low = 0;
    const char* Code = "";
    const char* Text = "";
    std::array<const char*, 4> Causes{};
};

extern const std::array<Acu3TroubleCode, 37> Acu3TroubleCodes;

// A row of the trouble-code grid: column 0 and column 1.
using Acu3CodeRow = UnitCodeRow;

// The grid's rows for a 57 answer: one row per complete record with its cause rows below it (column 0
// of those empty), or a single "no errors" row; nullopt when the answer holds no complete record although
// it announces some, so the grid keeps what it shows.
std::optional<std::vector<Acu3CodeRow>> decodeAcu3TroubleCodes(const AnswerPayload& payload);
