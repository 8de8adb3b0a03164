/*
 * Turns a 57 answer into the rows of the trouble-code grid. TroubleCodeList walks the three-byte
 * records and calls addRecord, which looks up the first two bytes in the code table and appends
 * the rows.
 */
#include "units/security/acu3/Acu3TroubleCodes.h"

#include "frame/TroubleCodeList.h"
#include "link/TCOMPortFunc.h"
#include "units/security/acu3/Acu3Texts.h"

#include <algorithm>

namespace {

// Two code bytes and a third that is not shown in the grid.
constexpr size_t kRecordSize = 3;

const Acu3TroubleCode* find(uint8_t high, uint8_t low)
{
    const auto it = std::ranges::find_if(
        Acu3TroubleCodes, [&](const Acu3TroubleCode& c) { return c.High == high && c.Low == low; });
    // Points into the constant table, so the result needs no freeing.
    return it == Acu3TroubleCodes.end() ? nullptr : &*it;
}

void addRecord(const AnswerPayload& payload, size_t at, std::vector<Acu3CodeRow>& rows)
{
    const uint8_t high = payload.byte(at);
    const uint8_t low = payload.byte(at + 1);
    const Acu3TroubleCode* known = find(high, low);
    if (!known) {
        const uint8_t bytes[2] = {high, low};
        // Exactly four digits without a terminator, hence the explicit length when the string is
        // built.
        char hex[4];
        TCOMPortFunc::PayloadToHex(bytes, hex, 2);
        rows.push_back({std::string(hex, sizeof hex), acu3texts::kUnknownCode});
        return;
    }
    rows.push_back({known->Code, known->Text});
    for (const char* cause : known->Causes)
        if (cause)
            rows.push_back({std::string(), cause});
}

} // namespace

std::optional<std::vector<Acu3CodeRow>> decodeAcu3TroubleCodes(const AnswerPayload& payload)
{
    if (payload.sid() != 0x57)
        return std::nullopt;
    return TroubleCodeList::rows(payload, kRecordSize, acu3texts::kNoErrors, addRecord);
}
