/*
 * Turns a trouble-code answer into grid rows. The header and count byte decide between no value, a
 * single no-errors row and a list; for a list, the unit's table is looked up once and each
 * three-byte record is decoded against it.
 */
#include "decode/TroubleCodes.h"

#include "answer/PayloadFields.h"
#include "decode/DtcTable.h"

#include <algorithm>

namespace {

constexpr uint8_t kAnswerId = 0x58;
constexpr std::size_t kRecordSize = 3;
constexpr std::size_t kFirstRecord = 2;
constexpr uint8_t kCurrentBit = 0x40;
constexpr uint8_t kStoredBit = 0x20;

constexpr const char* kNoErrors = "Ошибок нет";
constexpr const char* kUnknown = "Неизвестная ошибка";
constexpr const char* kCurrent = "тек.";
// Latin letters, as the grid has always shown them.
constexpr const char* kStored = "coxp.";

// Record at byte i: code high byte, code low byte, status.
TroubleCodeRow decodeRecord(const AnswerPayload& payload, std::size_t i, std::span<const DtcEntry> table,
                            int unitCode)
{
    // The three reads stay inside the payload because the caller passes only indexes of complete
    // records.
    const uint8_t high = payload[i];
    const uint8_t low = payload[i + 1];
    const uint8_t status = payload[i + 2];
    // The row starts out as for an unknown code, and a table hit then replaces the parts it knows.
    // The status bits are independent: 0x60 fills both columns.
    TroubleCodeRow row{PayloadFields::hex(payload, i, 2), (status & kCurrentBit) ? kCurrent : "",
                       (status & kStoredBit) ? kStored : "", kUnknown};
    if (const DtcEntry* entry = findDtc(table, high, low)) {
        row.Code = entry->text;
        // A code that is in the table but has no description for this unit keeps the unknown-error
        // text.
        if (auto description = entry->descriptionFor(unitCode))
            row.Description = *description;
    }
    return row;
}

} // namespace

std::optional<std::vector<TroubleCodeRow>> decodeTroubleCodes(const AnswerPayload& payload, int unitCode)
{
    if (payload.size() < kFirstRecord || payload[0] != kAnswerId)
        return std::nullopt;
    const std::size_t claimed = payload[1];
    if (claimed == 0)
        return std::vector<TroubleCodeRow>{{kNoErrors, "", "", ""}};

    // Only complete records count: a unit that announces more codes than it sent gets no invented rows.
    const std::size_t count = std::min(claimed, (payload.size() - kFirstRecord) / kRecordSize);
    // Codes were announced but no record is complete, so this must not look like a fault-free
    // unit. With seven bytes and two codes claimed, one row would still come out.
    if (count == 0)
        return std::nullopt;

    const auto table = dtcTableForUnit(unitCode);
    std::vector<TroubleCodeRow> rows;
    rows.reserve(count);
    for (std::size_t j = 0; j < count; ++j)
        rows.push_back(decodeRecord(payload, kFirstRecord + kRecordSize * j, table, unitCode));
    return rows;
}
