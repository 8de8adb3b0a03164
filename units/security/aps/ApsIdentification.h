#pragma once

#include "answer/FieldTable.h"

#include <cstdint>

// The identification answers of the immobilizers: per answer 61 lid the rows of the parameter grid it fills
// (slot: the row). A key type byte the unit does not name leaves its row as it was.
using ApsRowTexts = SlotTexts; // parameter grid row, its new text

namespace ApsIdentification {

// The key type of the byte, when it names one (a later test wins: training, undefined, working); nullptr
// otherwise.
const char* keyType(uint32_t value);

// The answers both immobilizers give alike: 61 53, 61 54, 61 55 and 61 70 (rows 0 to 5).
inline constexpr FieldRow Rows53[] = {field::hexBytes(0, 2, 2)};
inline constexpr FieldRow Rows54[] = {field::computed(1, field::u8(2), keyType), field::hexBytes(2, 3, 2),
                                      field::hexBytes(3, 5, 4)};
inline constexpr FieldRow Rows55[] = {field::integer(4, field::u8(2))};
inline constexpr FieldRow Rows70[] = {field::hexBytes(5, 2, 4)};

} // namespace ApsIdentification
