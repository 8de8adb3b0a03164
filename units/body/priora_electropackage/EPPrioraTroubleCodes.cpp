/*
 * Turns an answer with service byte 53 into rows for the trouble-code grid. The decoder checks the
 * service byte, then leaves the walk over the records to TroubleCodeList::rows and hands it
 * addRecord as the step for one record.
 */
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

#include "frame/TroubleCodeList.h"
#include "platform/NumberText.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"

#include <algorithm>

namespace {

constexpr uint8_t kUnitRecord = 0x80;

void addRecord(const AnswerPayload& payload, size_t at, std::vector<UnitCodeRow>& rows)
{
    const uint8_t high = payload.byte(at);
    const uint8_t low = payload.byte(at + 1);
    const auto known = std::ranges::find_if(EPPrioraTroubleCodes,
                                            [&](const EPPrioraTroubleCode& c) { return c.Low == low; });
    // Both bytes must fit: 80 05 is looked up by 05, while 40 05 shows as 4005 with the
    // unknown-code text even if 05 is in the table.
    if (high == kUnitRecord && known != EPPrioraTroubleCodes.end())
        rows.push_back({known->Code, known->Text});
    else
        rows.push_back(
            {NumberText::hex(static_cast<uint64_t>(high) << 8 | low, 4), epprioradecodetexts::kUnknownCode});
}

} // namespace

std::optional<std::vector<UnitCodeRow>> decodeEPPrioraTroubleCodes(const AnswerPayload& payload)
{
    if (payload.sid() != 0x53)
        return std::nullopt;
    return TroubleCodeList::rows(payload, 2, epprioradecodetexts::kNoErrors, addRecord);
}
