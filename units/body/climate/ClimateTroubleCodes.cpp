#include "units/body/climate/ClimateTroubleCodes.h"

#include "frame/TroubleCodeList.h"
#include "platform/NumberText.h"
#include "units/body/climate/ClimateTexts.h"

#include <algorithm>

namespace {

constexpr size_t kRecordSize = 3;

void addRecord(const AnswerPayload& p, size_t at, std::vector<UnitCodeRow>& rows)
{
    const uint8_t high = p.byte(at);
    const uint8_t low = p.byte(at + 1);
    const auto* known = std::ranges::find_if(
        ClimateTroubleCodes, [&](const ClimateTroubleCode& c) { return c.High == high && c.Low == low; });
    if (known == ClimateTroubleCodes.end())
        rows.push_back({NumberText::hex(p.be16(at), 4), climatetexts::kUnknownCode});
    else
        rows.push_back({known->Code, known->Text});
}

} // namespace

std::optional<std::vector<UnitCodeRow>> decodeClimateTroubleCodes(const AnswerPayload& payload)
{
    return TroubleCodeList::rows(payload, kRecordSize, climatetexts::kNoErrors, addRecord);
}
