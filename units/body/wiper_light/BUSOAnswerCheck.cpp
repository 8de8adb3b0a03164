/*
 * Sorts an answer by its service byte and fills only the matching fields of the result. A status
 * record is first checked for the unit it comes from. On the codes page it leaves two fault bytes
 * in the object, and the next 53 answer is decoded with them, so the status has to come before the
 * code list.
 */
#include "units/body/wiper_light/BUSOAnswerCheck.h"

#include "answer/PayloadFields.h"

namespace {

// The identification rows: first byte and length of each text.
struct IdentificationField
{
    size_t Start;
    size_t Length;
};

// The first text spans bytes 1 to 7; the other three are parts of the same bytes: 3 to 4, 5 to 6,
// and 7.
constexpr std::array<IdentificationField, 4> kIdentification = {{{1, 7}, {3, 2}, {5, 2}, {7, 1}}};

std::array<std::string, 4> identification(const AnswerPayload& payload)
{
    std::array<std::string, 4> rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = PayloadFields::text(payload, kIdentification[i].Start, kIdentification[i].Length);
    return rows;
}

} // namespace

BusoDecoded BUSOAnswerCheck::decode(const AnswerPayload& payload, int page)
{
    BusoDecoded out;
    switch (payload.sid()) {
    case 0x71:
        // Only the sensitivity write's own answer is its success; a test's answer says nothing of it.
        if (payload.lid() == 0x34)
            out.WriteResult = 1;
        break;
    case 0x7F:
        if (payload.lid() == 0x31)
            out.WriteResult = 0;
        break;
    case 0x61:
        if (payload.lid() == 0x26)
            statusRecord(payload, page, out);
        break;
    case 0x5A:
        out.Identification = identification(payload);
        break;
    case 0x53:
        out.Codes = decodeBusoTroubleCodes(payload, faults_);
        break;
    default:
        break;
    }
    return out;
}

void BUSOAnswerCheck::statusRecord(const AnswerPayload& payload, int page, BusoDecoded& out)
{
    out.OtherUnit = BusoStatus::naming(payload);
    // No value means a record cut short, a non-empty text another unit; only an empty text lets
    // the record be used.
    out.Incomplete = !out.OtherUnit;
    if (!out.OtherUnit || !out.OtherUnit->empty())
        return;
    if (page == ParametersPage) {
        out.Status = BusoStatus::from(payload);
        out.WiperLeverAuto = out.Status->LeverAuto ? 1 : 0;
    } else if (page == CodesPage) {
        faults_ = {payload.byte(2), payload.byte(3)};
    }
}
