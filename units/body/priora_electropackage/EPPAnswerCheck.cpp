#include "units/body/priora_electropackage/EPPAnswerCheck.h"

#include "answer/FieldTable.h"
#include "units/body/priora_electropackage/EPPrioraNaming.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

namespace {

constexpr uint8_t kConfigurationRoutine = 0x04;

// What names another unit shows nothing; a short status record is no data (EPPrioraNaming).
void readAnswer(const AnswerPayload& p, EPPrioraDecoded& out)
{
    out.OtherUnit = EPPrioraNaming::of(p);
    if (out.OtherUnit && !out.OtherUnit->empty())
        return;
    out.Slots = FieldTable::texts(EPPrioraRecords, p);
    out.ShowParameters = !out.Slots.empty();
    out.Status = out.ShowParameters && p.sid() == 0x61;
}

} // namespace

EPPrioraDecoded EPPAnswerCheck::decode(const AnswerPayload& payload)
{
    EPPrioraDecoded out;
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x71:
        if (payload.lid() == kConfigurationRoutine)
            out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x53:
        out.Codes = decodeEPPrioraTroubleCodes(payload);
        break;
    default:
        readAnswer(payload, out);
        break;
    }
    return out;
}
