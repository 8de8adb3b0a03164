/*
 * Turns a trouble-code answer into grid rows. rows() works out how many records can be read and
 * calls the given function once for each with its position in the payload; twoByteRows() supplies
 * such a function, which looks the code up in a table.
 */
#include "units/frame/TroubleCodeList.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace TroubleCodeList {

std::optional<std::vector<UnitCodeRow>> rows(const AnswerPayload& payload, size_t recordSize,
                                                const char* noErrors, const RecordRows& record)
{
    constexpr size_t kFirstRecord = 2;
    const size_t claimed = payload.lid();
    if (claimed == 0)
        return std::vector<UnitCodeRow>{{noErrors, std::string()}};
    // The size test keeps the unsigned subtraction from wrapping on a short answer. With
    // three-byte records, 10 bytes hold (10 - 2) / 3 = 2 records, so a claimed 4 is cut to 2.
    const size_t received = payload.size() > kFirstRecord ? (payload.size() - kFirstRecord) / recordSize : 0;
    const size_t count = std::min(claimed, received);
    if (count == 0)
        return std::nullopt;
    std::vector<UnitCodeRow> rows;
    for (size_t i = 0; i < count; ++i)
        record(payload, kFirstRecord + recordSize * i, rows);
    return rows;
}

std::optional<std::vector<UnitCodeRow>> twoByteRows(const AnswerPayload& payload, std::span<const TwoByteCode> table,
                                                    const char* noErrors, const char* unknown)
{
    return rows(payload, 2, noErrors, [&](const AnswerPayload& p, size_t at, std::vector<UnitCodeRow>& out) {
        const uint8_t high = p.byte(at);
        const uint8_t low = p.byte(at + 1);
        const auto known =
            std::ranges::find_if(table, [&](const TwoByteCode& c) { return c.High == high && c.Low == low; });
        // Bytes 0x12 and 0x34 of an unlisted code are joined to 0x1234 and shown as "1234".
        if (known != table.end())
            out.push_back({known->Code, known->Text});
        else
            out.push_back({NumberText::hex(static_cast<uint64_t>(high) << 8 | low, 4), unknown});
    });
}

} // namespace TroubleCodeList
