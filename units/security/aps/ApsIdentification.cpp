#include "units/security/aps/ApsIdentification.h"

#include "answer/PayloadFields.h"
#include "units/security/aps/ApsTexts.h"

namespace ApsIdentification {

std::optional<std::string> keyType(uint8_t value)
{
    const char* type = nullptr;
    if (value == 0)
        type = apstexts::kKeyTraining;
    if (value & 0x02)
        type = apstexts::kKeyUndefined;
    if (value & 0x04)
        type = apstexts::kKeyWorking;
    return type ? std::optional<std::string>(type) : std::nullopt;
}

ApsRowTexts decode(const AnswerPayload& payload, std::span<const ApsIdRow> table)
{
    ApsRowTexts rows;
    if (payload.sid() != 0x61)
        return rows;
    for (const ApsIdRow& r : table) {
        if (r.Lid != payload.lid())
            continue;
        switch (r.Field) {
        case ApsField::Hex:
            rows.emplace_back(r.Row, PayloadFields::hex(payload, r.From, r.Count));
            break;
        case ApsField::Decimal:
            rows.emplace_back(r.Row, std::to_string(payload.byte(r.From)));
            break;
        case ApsField::KeyType:
            if (std::optional<std::string> type = keyType(payload.byte(r.From)))
                rows.emplace_back(r.Row, std::move(*type));
            break;
        }
    }
    return rows;
}

} // namespace ApsIdentification
