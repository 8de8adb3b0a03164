/*
 * Decodes one answer of the unit into an Acu3Decoded, choosing the path by its service byte. Read
 * answers go through the slot tables, trouble codes through their own decoder, and refusals set
 * link effects or a message. No state is kept between answers, so the caller has to apply each
 * result.
 */
#include "units/security/acu3/PBAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/security/acu3/Acu3Slots.h"
#include "units/security/acu3/PBFormTexts.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr uint8_t kPassport = 0x80;

// The passport's record, of the unit's fixed length (RecordNaming::of): a shorter one holds no data.
std::optional<std::string> passportNaming(const AnswerPayload& p)
{
    // Built once from the passport table, so a change to its rows changes the length expected
    // here. The search result is dereferenced unchecked: Acu3Records must keep its 0x80 entry.
    static const std::array<RecordLength, 1> kLengths = {
        {{ucPbAcu3, FieldTable::length(std::ranges::find(Acu3Records, kPassport, &FieldRecord::Lid)->Rows)}}};
    return RecordNaming::of(p, ucPbAcu3, kLengths);
}

// A record cut short holds no data: its slots read "---".
void readAnswer(const AnswerPayload& p, Acu3Decoded& out)
{
    if (p.lid() == kPassport) {
        out.OtherUnit = passportNaming(p);
        // A non-empty naming ends the decoding here, so this passport fills no slots.
        if (out.OtherUnit && !out.OtherUnit->empty())
            return;
    }
    FieldTable::RecordTexts record = FieldTable::read(Acu3Records, p, pbformtexts::kNoValue);
    out.Slots = std::move(record.Texts);
    out.Incomplete = record.Short;
    out.ShowParameters = !out.Slots.empty();
}

void negativeAnswer(const AnswerPayload& p, Acu3Decoded& out)
{
    // Byte 1 of a 7F answer is the service that was refused.
    switch (p.byte(1)) {
    case 0x81:
        out.Link.Connected = 0;
        break;
    // A refused write cancels the acknowledgement count that 7B answers add to.
    case 0x3B:
        out.Link.WriteAckReset = true;
        break;
    case 0x14:
    case 0x11:
        out.Message = decodetexts::kResetFailed;
        break;
    default:
        break;
    }
}

} // namespace

Acu3Decoded PBAnswerCheck::decode(const AnswerPayload& payload)
{
    Acu3Decoded out;
    switch (payload.sid()) {
    case 0x50:
        out.Link.ExtendedSession = 1;
        break;
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x54:
    case 0x51:
        out.Message = decodetexts::kResetDone;
        break;
    case 0x7F:
        negativeAnswer(payload, out);
        break;
    case 0x61:
        readAnswer(payload, out);
        break;
    case 0x57:
        out.Codes = decodeAcu3TroubleCodes(payload);
        break;
    // Other answers return the empty result, for which shows() is false.
    default:
        break;
    }
    return out;
}
