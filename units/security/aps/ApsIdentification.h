#pragma once

#include "answer/FieldTable.h"

#include <cstdint>
#include <span>

// The identification answers of the immobilizers: per answer 61 lid the rows of the parameter grid it fills
// (slot: the row). A key type byte the unit does not name leaves its row as it was.
using ApsRowTexts = SlotTexts; // parameter grid row, its new text

namespace ApsIdentification {

// The key type of the byte, when it names one (a later test wins: training, undefined, working); nullptr
// otherwise.
const char* keyType(uint32_t value);

// The rows the answer fills: those of the answers both immobilizers give alike (61 53, 61 54, 61 55 and
// 61 70: rows 0 to 5), else those of the unit's own records.
ApsRowTexts decode(const AnswerPayload& payload, std::span<const FieldRecord> own);

} // namespace ApsIdentification
