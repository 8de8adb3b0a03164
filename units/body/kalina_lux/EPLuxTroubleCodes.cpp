/*
 * Turns trouble-code answers and the LIN-bus error number into grid rows, using a separate code
 * table for each unit but the same record size and fallback texts.
 */
#include "units/body/kalina_lux/EPLuxTroubleCodes.h"

#include "units/body/kalina_lux/EPLuxDecodeTexts.h"

#include <string>

using namespace epluxdecodetexts;

std::optional<std::vector<UnitCodeRow>> decodeEPLuxTroubleCodes(const AnswerPayload& payload, bool doorModule)
{
    constexpr size_t kRecordSize = 2;
    if (doorModule)
        return TroubleCodeList::tableRows(payload, kRecordSize, EPLuxDoorModuleCodes, kNoErrors,
                                          kUnknownCode);
    return TroubleCodeList::tableRows(payload, kRecordSize, EPLuxControllerCodes, kNoErrors, kUnknownCode);
}

// The unit names unknown errors by "00" and their number in decimal (7 is "007").
UnitCodeRow epluxLinError(uint8_t p)
{
    if (p == 0)
        return {kNoErrors, std::string()};
    // Errors count from 1, the table from 0; zero has already returned, so p - 1 cannot wrap.
    if (p <= kLinErrors.size())
        return {kLinErrors[p - 1][0], kLinErrors[p - 1][1]};
    return {"00" + std::to_string(p), kUnknownLin};
}
