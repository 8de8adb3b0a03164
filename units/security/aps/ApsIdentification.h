#pragma once

#include "answer/AnswerPayload.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// How an identification answer of an immobilizer fills a row of its parameter grid.
enum class ApsField {
    Hex,     // Count bytes from From in hexadecimal
    Decimal, // the byte at From in decimal
    KeyType, // the key type from the byte at From
};

// One row filled by the answer 61 Lid.
struct ApsIdRow
{
    uint8_t Lid = 0;
    int Row = 0;
    ApsField Field = ApsField::Hex;
    uint8_t From = 2;
    uint8_t Count = 4;
};

using ApsRowTexts = std::vector<std::pair<int, std::string>>; // parameter grid row, its new text

// The identification answers of the immobilizers: the rows of the table the answer fills, with their
// texts. A key type byte the unit does not name leaves its row as it was.
namespace ApsIdentification {

ApsRowTexts decode(const AnswerPayload& payload, std::span<const ApsIdRow> table);
// The key type of the byte, when it names one (a later test wins: training, undefined, working).
std::optional<std::string> keyType(uint8_t value);

} // namespace ApsIdentification
