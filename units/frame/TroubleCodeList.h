#pragma once

#include "answer/AnswerPayload.h"
#include "units/frame/UnitCodeRow.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The rows of a unit's trouble-code answer: byte 1 the count of codes, the records from byte 2.
namespace TroubleCodeList {

// Adds the rows of the record starting at payload byte at.
using RecordRows = std::function<void(const AnswerPayload& payload, size_t at, std::vector<UnitCodeRow>& rows)>;

// A count of 0 gives the single row noErrors with an empty text. Otherwise only complete records count, so
// a unit announcing more codes than it sent gets no invented rows; nullopt when not one record is complete,
// and the grid keeps what it shows.
std::optional<std::vector<UnitCodeRow>> rows(const AnswerPayload& payload, size_t recordSize,
                                                const char* noErrors, const RecordRows& record);

// A code of a unit's table of two-byte codes: its answer bytes, the code and text shown.
struct TwoByteCode
{
    uint8_t High = 0;
    uint8_t Low = 0;
    const char* Code = "";
    const char* Text = "";
};

// rows() of two-byte records: a code in the table shows its code and text, any other its two bytes as four
// upper-case hexadecimal digits beside unknown.
std::optional<std::vector<UnitCodeRow>> twoByteRows(const AnswerPayload& payload, std::span<const TwoByteCode> table,
                                                    const char* noErrors, const char* unknown);

} // namespace TroubleCodeList
