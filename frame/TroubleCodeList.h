#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitCodeRow.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The rows of a unit's trouble-code answer: byte 1 the count of codes, the records from byte 2.
namespace TroubleCodeList {

// Adds the rows of the record starting at payload byte at.
using RecordRows =
    std::function<void(const AnswerPayload& payload, size_t at, std::vector<UnitCodeRow>& rows)>;

// A count of 0 gives the single row noErrors with an empty text. Otherwise only complete records count, so
// a unit announcing more codes than it sent gets no invented rows; nullopt when not one record is complete,
// and the grid keeps what it shows.
std::optional<std::vector<UnitCodeRow>> rows(const AnswerPayload& payload, size_t recordSize,
                                             const char* noErrors, const RecordRows& record);

// A code a unit's table names: its two answer bytes, the code text and the description shown.
struct KnownCode
{
    uint8_t High = 0;
    uint8_t Low = 0;
    const char* Code = "";
    const char* Text = "";
};

// The row of the code high, low: its table entry, or the code as four upper-case hexadecimal digits with
// unknownText.
UnitCodeRow tableRow(std::span<const KnownCode> table, uint8_t high, uint8_t low, const char* unknownText);

// rows() for records of recordSize bytes that start with the code's two bytes, looked up in table.
std::optional<std::vector<UnitCodeRow>> tableRows(const AnswerPayload& payload, size_t recordSize,
                                                  std::span<const KnownCode> table, const char* noErrors,
                                                  const char* unknownText);

} // namespace TroubleCodeList
