#pragma once

#include "answer/AnswerPayload.h"
#include "frame/TroubleCodeList.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One code of the Kalina Norma electropackage: its two answer bytes, the code and text shown.
using EPNormaTroubleCode = TroubleCodeList::KnownCode;

extern const std::array<EPNormaTroubleCode, 13> EPNormaTroubleCodes;

// The grid's rows for a 58 answer: one row per complete two-byte record, or the single "no errors" row
// with an empty text; nullopt when the answer announces codes but holds no complete record, so the grid
// keeps what it shows.
std::optional<std::vector<UnitCodeRow>> decodeEPNormaTroubleCodes(const AnswerPayload& payload);
