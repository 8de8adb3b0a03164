/*
 * Turns an ABS trouble-code answer into grid rows: the shared list reader walks the three-byte
 * records and row() looks up each one's first two bytes in AbsTroubleCodes.
 */
#include "units/chassis/abs/AbsTroubleCodes.h"

#include "frame/TroubleCodeList.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"
#include "units/chassis/abs/AbsTexts.h"

#include <algorithm>

namespace {

constexpr size_t kRecordSize = 3;

UnitCodeRow row(uint8_t high, uint8_t low, int unitCode)
{
    const auto known = std::ranges::find_if(
        AbsTroubleCodes, [&](const AbsTroubleCode& c) { return c.High == high && c.Low == low; });
    if (known == AbsTroubleCodes.end())
        return {NumberText::hex(static_cast<uint64_t>(high) << 8 | low, 4), abstexts::kUnknownCode};
    // Text53 is null for codes that read the same on every unit, so the ABS 5.3 falls back to the
    // common text.
    return {known->Code, unitCode == ucAbs53 && known->Text53 ? known->Text53 : known->Text};
}

} // namespace

std::optional<std::vector<UnitCodeRow>> decodeAbsTroubleCodes(const AnswerPayload& payload, int unitCode)
{
    return TroubleCodeList::rows(
        payload, kRecordSize, abstexts::kNoErrors,
        [unitCode](const AnswerPayload& p, size_t at, std::vector<UnitCodeRow>& rows) {
            rows.push_back(row(p.byte(at), p.byte(at + 1), unitCode));
        });
}
