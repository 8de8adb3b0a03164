/*
 * Decodes a trouble-code answer into rows of code and text. Each complete record is looked up by
 * its first two bytes; a known code gives its own row followed by one for each listed cause, an
 * unknown one gives its bytes in hexadecimal. The third byte of a record is not used.
 */
#include "units/security/Acu3TroubleCodes.h"

#include "link/TCOMPortFunc.h"
#include "units/security/Acu3Texts.h"

#include <algorithm>

namespace {

constexpr size_t kFirstRecord = 2;
constexpr size_t kRecordSize = 3;

const Acu3TroubleCode* find(uint8_t high, uint8_t low)
{
    const auto it = std::ranges::find_if(Acu3TroubleCodes,
                                         [&](const Acu3TroubleCode& c) { return c.High == high && c.Low == low; });
    return it == Acu3TroubleCodes.end() ? nullptr : &*it;
}

void addRecord(uint8_t high, uint8_t low, std::vector<Acu3CodeRow>& rows)
{
    const Acu3TroubleCode* known = find(high, low);
    if (!known) {
        const uint8_t bytes[2] = {high, low};
        // Holds four digits without a terminating zero, so the string below is built with an
        // explicit length.
        char hex[4];
        TCOMPortFunc::PayloadToHex(bytes, hex, 2);
        rows.push_back({std::string(hex, sizeof hex), acu3texts::kUnknownCode});
        return;
    }
    rows.push_back({known->Code, known->Text});
    // Unused cause slots are null. The empty first column places the causes under their code.
    for (const char* cause : known->Causes)
        if (cause)
            rows.push_back({std::string(), cause});
}

} // namespace

std::optional<std::vector<Acu3CodeRow>> decodeAcu3TroubleCodes(const AnswerPayload& payload)
{
    // Any other answer gives no result at all, which differs from the "no errors" row.
    if (payload.sid() != 0x57)
        return std::nullopt;
    const size_t claimed = payload.byte(1);
    if (claimed == 0)
        return std::vector<Acu3CodeRow>{{acu3texts::kNoErrors, std::string()}};
    // Only complete records count: a unit announcing more codes than it sent gets no invented rows.
    const size_t received = payload.size() > kFirstRecord ? (payload.size() - kFirstRecord) / kRecordSize : 0;
    // With 5 codes claimed and 9 bytes received, (9 - 2) / 3 = 2 records are decoded.
    const size_t count = std::min(claimed, received);
    if (count == 0)
        return std::nullopt;
    std::vector<Acu3CodeRow> rows;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kFirstRecord + kRecordSize * i;
        addRecord(payload.byte(at), payload.byte(at + 1), rows);
    }
    return rows;
}
