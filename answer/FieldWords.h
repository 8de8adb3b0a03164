#pragma once

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"

// Bit rows with the words most units show a bit as.
namespace field {
constexpr FieldRow yesNo(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, decodetexts::kYes, decodetexts::kNo);
}
constexpr FieldRow onOff(int slot, uint16_t at, int bitNo)
{
    return bit(slot, at, bitNo, decodetexts::kOn, decodetexts::kOff);
}
} // namespace field
