/*
 * Takes the same path as the other power-steering units' codes, with three-byte records but the
 * Mando code table.
 */
#include "units/chassis/power_steering/MandoTroubleCodes.h"

#include "units/chassis/power_steering/EMURTexts.h"

std::optional<std::vector<UnitCodeRow>> decodeMandoTroubleCodes(const AnswerPayload& payload)
{
    return TroubleCodeList::tableRows(payload, 3, MandoTroubleCodes, emurtexts::kNoErrors,
                                      emurtexts::kUnknownCode);
}
