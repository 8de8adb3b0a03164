#include "units/body/EPNormaAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "answer/PayloadFields.h"
#include "platform/NumberText.h"
#include "units/body/EPNormaDecodeTexts.h"
#include "units/body/EPNormaEntries.h"
#include "units/body/EPNormaTroubleCodes.h"

namespace {

constexpr size_t kIdentificationLength = 7;

const char* word(bool set, const char* whenSet, const char* whenClear)
{
    return set ? whenSet : whenClear;
}

std::string convert(const AnswerPayload& p, const EPNormaEntry& e)
{
    const uint8_t b = p.byte(e.Byte);
    const bool set = p.bit(e.Byte, e.Bit);
    switch (e.Form) {
    case EPNormaForm::Decimal: return std::to_string(b);
    case EPNormaForm::Tenth: return NumberText::fixed(b * 0.1, 5, 1);
    case EPNormaForm::Volts: return NumberText::fixed(b * 0.08, 5, 1);
    case EPNormaForm::YesNo: return word(set, decodetexts::kYes, decodetexts::kNo);
    case EPNormaForm::OnOff: return word(set, decodetexts::kOn, decodetexts::kOff);
    case EPNormaForm::OffOn: return word(set, decodetexts::kOff, decodetexts::kOn);
    case EPNormaForm::ClosedOpen: return word(set, epnormadecodetexts::kClosed, epnormadecodetexts::kOpen);
    case EPNormaForm::Text: return PayloadFields::text(p, e.Byte, kIdentificationLength);
    }
    return {};
}

void readAnswer(const AnswerPayload& p, EPNormaDecoded& out)
{
    for (const EPNormaEntry& e : EPNormaEntryTable)
        if (e.Sid == p.sid() && e.Lid == p.lid())
            out.Entries.emplace_back(e.Entry, convert(p, e));
    out.ShowParameters = !out.Entries.empty();
}

} // namespace

EPNormaDecoded EPNormaAnswerCheck::decode(const AnswerPayload& payload)
{
    EPNormaDecoded out;
    switch (payload.sid()) {
    case 0x7B: out.Link.WriteAckAdded = 1; break;
    case 0x7F:
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x58: out.Codes = decodeEPNormaTroubleCodes(payload); break;
    default: readAnswer(payload, out); break;
    }
    return out;
}
