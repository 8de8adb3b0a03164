#include "units/body/kalina_norma/EPNormaAnswerCheck.h"

#include "answer/FieldTable.h"
#include "answer/PayloadFields.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/EPNormaTroubleCodes.h"

namespace {

// A record cut short of its layout holds no data: its entries read "---".
void readAnswer(const AnswerPayload& p, EPNormaDecoded& out)
{
    FieldTable::RecordTexts record = FieldTable::read(EPNormaRecords, p, epnormatexts::kNoValue);
    out.Entries = std::move(record.Texts);
    out.Incomplete = record.Short;
    out.ShowParameters = !out.Entries.empty();
    // The identification carries no family name: another unit's binary record in its place tells it.
    if (p.sid() == 0x5A && p.lid() == 0x80)
        out.OtherUnit = PayloadFields::binary(p, EPNormaIdentificationAt, EPNormaIdentificationLength);
}

} // namespace

EPNormaDecoded EPNormaAnswerCheck::decode(const AnswerPayload& payload)
{
    EPNormaDecoded out;
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x58:
        out.Codes = decodeEPNormaTroubleCodes(payload);
        break;
    default:
        readAnswer(payload, out);
        break;
    }
    return out;
}
