#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One row of the engine window's trouble-code grid.
struct DtcRow
{
    std::string code;    // "P0102", or the bare hexadecimal code when the unit's table lacks it
    std::string current; // current-fault word or empty
    std::string stored;  // stored-fault word or empty
    std::string description;

    bool operator==(const DtcRow&) const = default;
};

// The grid rows for a readDiagnosticTroubleCodesByStatus answer (payload from the response service
// identifier on, as received). No value when the payload is not such an answer or its count byte is
// missing: the grid keeps what it shows. A "no codes" answer gives one row with the no-errors text.
std::optional<std::vector<DtcRow>> decodeTroubleCodes(std::span<const uint8_t> payload, int unitCode);
