/*
 * Decodes the identification answers shared by both immobilizers, falls back to the unit's own
 * table, and tells the units apart by the length of their state record.
 */
#include "units/security/aps/ApsIdentification.h"

#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/security/aps/ApsTexts.h"

namespace ApsIdentification {

const char* keyType(uint32_t value)
{
    // Each later match replaces the earlier one: 0x06 ends as working, while 0x01 matches nothing
    // and stays null.
    const char* type = nullptr;
    if (value == 0)
        type = apstexts::kKeyTraining;
    if (value & 0x02)
        type = apstexts::kKeyUndefined;
    if (value & 0x04)
        type = apstexts::kKeyWorking;
    return type;
}

namespace {

using namespace field;

constexpr FieldRow kRows53[] = {hexBytes(0, 2, 2)};
constexpr FieldRow kRows54[] = {computed(1, u8(2), keyType), hexBytes(2, 3, 2), hexBytes(3, 5, 4)};
constexpr FieldRow kRows55[] = {integer(4, u8(2))};
constexpr FieldRow kRows70[] = {hexBytes(5, 2, 4)};
constexpr FieldRecord kShared[] = {
    {0x61, 0x53, kRows53}, {0x61, 0x54, kRows54}, {0x61, 0x55, kRows55}, {0x61, 0x70, kRows70}};

// The 2 counts the leading bytes 61 23, so the full lengths are 3 and 8.
constexpr RecordLength kStateRecords[] = {{ucAps6, 2 + 1}, {ucAps61, 2 + 6}};

} // namespace

FieldTable::RecordTexts decode(const AnswerPayload& payload, std::span<const FieldRecord> own)
{
    // A shared record cut short still yields "---" rows, so the unit's own table is not tried for
    // it.
    FieldTable::RecordTexts rows = FieldTable::read(kShared, payload, apstexts::kNoValue);
    return rows.Texts.empty() ? FieldTable::read(own, payload, apstexts::kNoValue) : rows;
}

std::optional<std::string> stateNaming(const AnswerPayload& payload, int unitCode)
{
    return RecordNaming::of(payload, unitCode, kStateRecords);
}

} // namespace ApsIdentification
