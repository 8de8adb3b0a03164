#pragma once

#include "answer/FieldTable.h"
#include "frame/LinkUnit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The identification answers of the immobilizers: per answer 61 lid the rows of the parameter grid it fills
// (slot: the row). A key type byte the unit does not name leaves its row as it was.
using ApsRowTexts = SlotTexts; // parameter grid row, its new text

namespace ApsIdentification {

// The key type of the byte, when it names one (a later test wins: training, undefined, working); nullptr
// otherwise.
const char* keyType(uint32_t value);

// The rows the answer fills: those of the answers both immobilizers give alike (61 53, 61 54, 61 55 and
// 61 70: rows 0 to 5), else those of the unit's own records. A record cut short of its layout holds no data:
// its rows read "---" (FieldTable::read).
FieldTable::RecordTexts decode(const AnswerPayload& payload, std::span<const FieldRecord> own);

// Both immobilizers answer at one address and name no type in their identification; their state records
// (61 23) tell them apart: one byte for the APS-6, six status bytes for the APS-6.1. What the state record
// says of the unit for the window of unitCode (RecordNaming::of).
std::optional<std::string> stateNaming(const AnswerPayload& payload, int unitCode);
// The request of the state record.
inline constexpr std::array<uint8_t, 2> StateRequest = {0x21, 0x23};
// The read that names the unit: the state record.
inline constexpr std::array<NamingRead, 1> NamingReads = {{{0, StateRequest}}};

} // namespace ApsIdentification
