#include "units/body/priora_electropackage/EPPAnswerCheck.h"

#include "answer/FieldTable.h"
#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

#include <array>

namespace {

constexpr uint8_t kConfigurationRoutine = 0x04;

// Another electropackage's identification, of its own length, names it (RecordNaming::of).
std::string identificationNaming(const AnswerPayload& p)
{
    static constexpr std::array<RecordLength, 2> kLengths = {{
        {ucEpPriora, EPPrioraIdentificationLength},
        {ucEpKalinaNorma, EPNormaIdentificationAt + EPNormaIdentificationLength},
    }};
    return RecordNaming::of(p, ucEpPriora, kLengths);
}

void readAnswer(const AnswerPayload& p, EPPrioraDecoded& out)
{
    if (p.sid() == 0x5A && p.lid() == 0x80) {
        out.OtherUnit = identificationNaming(p);
        if (!out.OtherUnit->empty())
            return;
    }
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
