/*
 * Builds the rows of the trouble-code grid from a 53 answer and the two fault bytes handed in with
 * it. Each two-byte record goes through codeRow, then isSet picks the entries of BusoFaultBits to
 * append in table order.
 */
#include "units/body/wiper_light/BusoTroubleCodes.h"

#include "answer/PayloadFields.h"
#include "units/body/wiper_light/BusoTexts.h"

#include <algorithm>

namespace {

constexpr size_t kFirstRecord = 2;
constexpr size_t kRecordSize = 2;

BusoCodeRow codeRow(const AnswerPayload& payload, size_t at)
{
    const uint8_t high = payload.byte(at);
    const uint8_t low = payload.byte(at + 1);
    const auto known = std::ranges::find_if(
        BusoTroubleCodes, [&](const BusoTroubleCode& c) { return c.High == high && c.Low == low; });
    // A pair that is not in the table still gets a row, with its raw bytes in hex as the code.
    if (known == BusoTroubleCodes.end())
        return {std::string(" ").append(PayloadFields::hex(payload, at, kRecordSize)),
                busotexts::kUnknownCode};
    return {known->Code, known->Text};
}

bool isSet(const BusoFaultBit& f, BusoFaultBytes faults)
{
    // Byte counts from the start of the status record, so 2 maps to index 0 and 3 to index 1;
    // other values would index outside the array.
    return (faults[static_cast<size_t>(f.Byte - kFirstRecord)] >> f.Bit) & 1u;
}

} // namespace

std::optional<std::vector<BusoCodeRow>> decodeBusoTroubleCodes(const AnswerPayload& payload,
                                                               BusoFaultBytes faults)
{
    if (payload.sid() != 0x53)
        return std::nullopt;
    const size_t claimed = payload.byte(1);
    // Only complete records count: a unit announcing more codes than it sent gets no invented rows.
    const size_t received = payload.size() > kFirstRecord ? (payload.size() - kFirstRecord) / kRecordSize : 0;
    // With 3 codes claimed and 7 bytes received, (7 - 2) / 2 = 2 rows are made and the odd byte is
    // dropped.
    const size_t count = std::min(claimed, received);
    if (claimed > 0 && count == 0)
        return std::nullopt;
    std::vector<BusoCodeRow> rows;
    for (size_t i = 0; i < count; ++i)
        rows.push_back(codeRow(payload, kFirstRecord + kRecordSize * i));
    for (const BusoFaultBit& f : BusoFaultBits)
        if (isSet(f, faults))
            rows.push_back({f.Code, f.Text});
    if (rows.empty())
        rows.push_back({busotexts::kNoErrors, std::string()});
    return rows;
}
