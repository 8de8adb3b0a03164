#pragma once

#include "answer/AnswerPayload.h"
#include "frame/TroubleCodeList.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <optional>
#include <vector>

extern const std::array<TroubleCodeList::KnownCode, 40> EmurTroubleCodes;

// The grid's rows for a [58 n r...] answer of the three-maker units, three-byte records (code high, code
// low, status not shown): one row per complete record, or the single "no errors" row with an empty text;
// nullopt when the answer announces codes but holds no complete record, so the grid keeps what it shows.
std::optional<std::vector<UnitCodeRow>> decodeEmurTroubleCodes(const AnswerPayload& payload);
