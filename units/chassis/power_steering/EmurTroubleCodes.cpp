/*
 * Hands the answer to the shared trouble-code decoding with this family's code table and a
 * three-byte record size.
 */
#include "units/chassis/power_steering/EmurTroubleCodes.h"

#include "units/chassis/power_steering/EMURTexts.h"

std::optional<std::vector<UnitCodeRow>> decodeEmurTroubleCodes(const AnswerPayload& payload)
{
    return TroubleCodeList::tableRows(payload, 3, EmurTroubleCodes, emurtexts::kNoErrors,
                                      emurtexts::kUnknownCode);
}
