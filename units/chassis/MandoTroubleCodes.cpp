/*
 * Works as decodeEmurTroubleCodes does, with the same two texts, but looks codes up in
 * MandoTroubleCodes.
 */
#include "units/chassis/MandoTroubleCodes.h"

#include "units/chassis/EMURTexts.h"

std::optional<std::vector<UnitCodeRow>> decodeMandoTroubleCodes(const AnswerPayload& payload)
{
    return TroubleCodeList::tableRows(payload, 3, MandoTroubleCodes, emurtexts::kNoErrors, emurtexts::kUnknownCode);
}
