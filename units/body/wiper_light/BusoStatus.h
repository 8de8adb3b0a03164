#pragma once

#include "answer/AnswerPayload.h"
#include "answer/FieldTable.h"

#include <array>
#include <optional>
#include <string>

// The rows of the status grid (slot: the row) and the digital read-outs (slot: Parametr1 to Parametr4), as
// the status record (payload of 61 26) gives them.
inline constexpr int BusoStatusRowCount = 18;
extern const std::array<FieldRow, BusoStatusRowCount> BusoStatusRows;
extern const std::array<FieldRow, 4> BusoReadouts;

// What a status record shows on the parameters page.
struct BusoStatus
{
    std::array<std::string, BusoStatusRowCount> Rows;
    std::array<std::string, 4> Readouts;
    int Level = 0;          // the headlight sensitivity level, 0 to 3; -1 not read
    bool LeverAuto = false; // the wiper lever in the interval/automatic position

    static BusoStatus from(const AnswerPayload& payload);
    // What a status record cut short of its layout shows: every row and read-out "---", no level.
    static BusoStatus unread();
    // What a status record says of the unit that sent it (RecordNaming::of): empty for the window's own;
    // the Kalina Lux's status record, of its own length, names it; a shorter one holds no values.
    static std::optional<std::string> naming(const AnswerPayload& payload);
};
