#include "units/body/kalina_norma/EPNormaAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "answer/PayloadFields.h"
#include "frame/SlotTexts.h"
#include "platform/NumberText.h"
#include "units/body/kalina_norma/EPNormaDecodeTexts.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/kalina_norma/EPNormaTroubleCodes.h"

namespace {

constexpr size_t kIdentificationLength = 7;
constexpr BitWords kYesNo{decodetexts::kYes, decodetexts::kNo};
constexpr BitWords kOnOff{decodetexts::kOn, decodetexts::kOff};
constexpr BitWords kOffOn{decodetexts::kOff, decodetexts::kOn};
constexpr BitWords kClosedOpen{epnormadecodetexts::kClosed, epnormadecodetexts::kOpen};

std::string convert(const AnswerPayload& p, const EPNormaEntry& e)
{
    const uint8_t b = p.byte(e.Byte);
    const bool set = p.bit(e.Byte, e.Bit);
    switch (e.Form) {
    case EPNormaForm::Decimal:
        return std::to_string(b);
    case EPNormaForm::Tenth:
        return NumberText::fixed(b * 0.1, 5, 1);
    case EPNormaForm::Volts:
        return NumberText::fixed(b * 0.08, 5, 1);
    case EPNormaForm::YesNo:
        return kYesNo.of(set);
    case EPNormaForm::OnOff:
        return kOnOff.of(set);
    case EPNormaForm::OffOn:
        return kOffOn.of(set);
    case EPNormaForm::ClosedOpen:
        return kClosedOpen.of(set);
    case EPNormaForm::Text:
        return PayloadFields::text(p, e.Byte, kIdentificationLength);
    }
    return {};
}

void readAnswer(const AnswerPayload& p, EPNormaDecoded& out)
{
    out.Entries = slotTexts(p, EPNormaEntryTable, convert);
    out.ShowParameters = !out.Entries.empty();
}

} // namespace

EPNormaDecoded EPNormaAnswerCheck::decode(const AnswerPayload& payload)
{
    EPNormaDecoded out;
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x58:
        out.Codes = decodeEPNormaTroubleCodes(payload);
        break;
    default:
        readAnswer(payload, out);
        break;
    }
    return out;
}
