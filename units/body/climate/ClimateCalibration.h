#pragma once

#include "answer/AnswerPayload.h"
#include "units/body/climate/ClimateVariants.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The three calibration values of a climate unit: the user's entries checked and turned into the bytes
// of the write, and the unit's bytes [61 05 b1 b2 b3] shown as entries again.
namespace ClimateCalibration {

struct Entry
{
    std::optional<std::array<uint8_t, 3>> Bytes; // all three valid
    int Refused = -1;                            // otherwise the first input that is no number in range
    bool NotANumber = false;                     // that input holds no number at all
};

// The entries in input order (Edit1, Edit2, Edit3). Each must be a number within its input's range; the
// byte is the entry times the input's factor, a product within rounding of a whole number taken as that
// number, otherwise cut toward zero, as a two's-complement byte.
Entry check(const ClimateVariant& variant, const std::array<std::string, 3>& texts);

// The unit's three bytes, signed, with the inverse of the write's scaling; nullopt for a unit without
// calibration. A record cut short holds no calibration: each entry reads "---".
std::optional<std::array<std::string, 3>> readBack(const ClimateVariant& variant,
                                                   const AnswerPayload& payload);
// The record [61 05] is shorter than its three bytes.
bool cutShort(const AnswerPayload& payload);

} // namespace ClimateCalibration
