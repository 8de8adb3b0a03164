/*
 * Sorts one answer by its service into link effects, trouble codes or slot texts. The naming rules
 * see the answer first, because both the reading and the holding depend on what it says of the
 * unit. The holding comes last, as it takes away or adds to the slots the reading has filled.
 */
#include "units/body/priora_electropackage/EPPAnswerCheck.h"

#include "answer/FieldTable.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

namespace {

constexpr uint8_t kConfigurationRoutine = 0x04;
constexpr uint8_t kIdentification = 0x80;

// What names another unit shows nothing; a status record cut short is no data: its slots read "---".
void readAnswer(const AnswerPayload& p, EPPrioraDecoded& out)
{
    if (out.OtherUnit && !out.OtherUnit->empty())
        return;
    FieldTable::RecordTexts record = FieldTable::read(EPPrioraRecords, p, epprioratexts::kNoValue);
    out.Slots = std::move(record.Texts);
    out.Incomplete = record.Short;
    out.ShowParameters = !out.Slots.empty();
    out.Status = out.ShowParameters && !out.Incomplete && p.sid() == 0x61;
}

} // namespace

EPPrioraDecoded EPPAnswerCheck::decode(const AnswerPayload& payload)
{
    EPPrioraDecoded out;
    out.OtherUnit = naming_.of(payload);
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x71:
        if (payload.lid() == kConfigurationRoutine)
            out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        // A refusal (7F) carries the refused service in its second byte, so lid() is compared with
        // the write service 3B here, not with an identifier.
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
    holdWhileUndecided(payload, out);
    return out;
}

void EPPAnswerCheck::holdWhileUndecided(const AnswerPayload& payload, EPPrioraDecoded& out)
{
    if (payload.sid() == 0x5A && payload.lid() == kIdentification) {
        held_.clear();
        if (!naming_.undecided())
            return;
        // held_ has just been emptied, so the swap also leaves this answer without slots to show.
        std::swap(held_, out.Slots);
        out.ShowParameters = false;
    } else if (out.OtherUnit && out.OtherUnit->empty() && !held_.empty()) {
        // The name is present but empty here, which means the window's own unit; another unit's
        // name leaves the slots held. They go in front of those this answer brought.
        out.Slots.insert(out.Slots.begin(), held_.begin(), held_.end());
        held_.clear();
        out.ShowParameters = true;
    }
}
