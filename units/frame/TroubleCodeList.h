#pragma once

#include "answer/AnswerPayload.h"
#include "units/frame/UnitCodeRow.h"

#include <cstddef>
#include <functional>
#include <optional>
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

} // namespace TroubleCodeList
