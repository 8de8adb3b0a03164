#include "units/body/EPNormaTroubleCodes.h"

#include "platform/NumberText.h"
#include "units/body/EPNormaDecodeTexts.h"
#include "units/frame/TroubleCodeList.h"

#include <algorithm>

namespace {

void addRecord(const AnswerPayload& payload, size_t at, std::vector<UnitCodeRow>& rows)
{
    const uint8_t high = payload.byte(at);
    const uint8_t low = payload.byte(at + 1);
    const auto known = std::ranges::find_if(
        EPNormaTroubleCodes, [&](const EPNormaTroubleCode& c) { return c.High == high && c.Low == low; });
    if (known != EPNormaTroubleCodes.end())
        rows.push_back({known->Code, known->Text});
    else
        rows.push_back({NumberText::hex(static_cast<uint64_t>(high) << 8 | low, 4), epnormadecodetexts::kUnknownCode});
}

} // namespace

std::optional<std::vector<UnitCodeRow>> decodeEPNormaTroubleCodes(const AnswerPayload& payload)
{
    if (payload.sid() != 0x58)
        return std::nullopt;
    return TroubleCodeList::rows(payload, 2, epnormadecodetexts::kNoErrors, addRecord);
}
