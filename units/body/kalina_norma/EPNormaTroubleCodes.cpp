/*
 * Turns a 58 answer into trouble-code rows, using this unit's code table and its texts for no
 * errors and unknown codes.
 */
#include "units/body/kalina_norma/EPNormaTroubleCodes.h"

#include "units/body/kalina_norma/EPNormaDecodeTexts.h"

std::optional<std::vector<UnitCodeRow>> decodeEPNormaTroubleCodes(const AnswerPayload& payload)
{
    if (payload.sid() != 0x58)
        return std::nullopt;
    return TroubleCodeList::tableRows(payload, 2, EPNormaTroubleCodes, epnormadecodetexts::kNoErrors,
                                      epnormadecodetexts::kUnknownCode);
}
