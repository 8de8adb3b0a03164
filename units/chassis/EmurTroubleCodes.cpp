/*
 * Decodes power-steering trouble codes into grid rows through TroubleCodeList::tableRows and the
 * EmurTroubleCodes table.
 */
#include "units/chassis/EmurTroubleCodes.h"

#include "units/chassis/EMURTexts.h"

std::optional<std::vector<UnitCodeRow>> decodeEmurTroubleCodes(const AnswerPayload& payload)
{
    return TroubleCodeList::tableRows(payload, 3, EmurTroubleCodes, emurtexts::kNoErrors, emurtexts::kUnknownCode);
}
