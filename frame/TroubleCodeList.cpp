/*
 * Turns a trouble-code answer into grid rows. rows() settles how many records can be read and
 * calls back for each one; tableRows() supplies a callback that has tableRow() look up the
 * record's first two bytes.
 */
#include "frame/TroubleCodeList.h"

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
    // The size test keeps the unsigned subtraction from wrapping, and recordSize must not be 0.
    // With 9 bytes, records of 3 and 4 codes claimed, (9 - 2) / 3 = 2 records are read, at bytes 2
    // and 5.
    const size_t received = payload.size() > kFirstRecord ? (payload.size() - kFirstRecord) / recordSize : 0;
    const size_t count = std::min(claimed, received);
    if (count == 0)
        return std::nullopt;
    std::vector<UnitCodeRow> rows;
    for (size_t i = 0; i < count; ++i)
        record(payload, kFirstRecord + recordSize * i, rows);
    return rows;
}

UnitCodeRow tableRow(std::span<const KnownCode> table, uint8_t high, uint8_t low, const char* unknownText)
{
    // The first match wins if a table lists a code twice.
    const auto known =
        std::ranges::find_if(table, [&](const KnownCode& c) { return c.High == high && c.Low == low; });
    if (known != table.end())
        return {known->Code, known->Text};
    // High 0x01 and low 0x2C combine to 0x012C, shown as "012C".
    return {NumberText::hex(static_cast<uint64_t>(high) << 8 | low, 4), unknownText};
}

std::optional<std::vector<UnitCodeRow>> tableRows(const AnswerPayload& payload, size_t recordSize,
                                                  std::span<const KnownCode> table, const char* noErrors,
                                                  const char* unknownText)
{
    return rows(payload, recordSize, noErrors,
                [&](const AnswerPayload& p, size_t at, std::vector<UnitCodeRow>& out) {
                    out.push_back(tableRow(table, p.byte(at), p.byte(at + 1), unknownText));
                });
}

} // namespace TroubleCodeList
