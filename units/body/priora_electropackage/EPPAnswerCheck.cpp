#include "units/body/priora_electropackage/EPPAnswerCheck.h"

#include "answer/PayloadFields.h"
#include "frame/SlotTexts.h"
#include "platform/NumberText.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

namespace {

using namespace epprioradecodetexts;

constexpr uint8_t kConfigurationRoutine = 0x04;

// Two neighbouring bits: the first wins.
const char* motion(const AnswerPayload& p, const EPPrioraSlot& s, const char* first, const char* second)
{
    return MotionWords{first, second, kStop}.of(p, s.Byte, s.Bit, s.Bit + 1u);
}

std::string convert(const AnswerPayload& p, const EPPrioraSlot& s)
{
    const bool set = p.bit(s.Byte, s.Bit);
    switch (s.Form) {
    case EPPrioraForm::OnOff:
        return BitWords{kOn, kOff}.of(set);
    case EPPrioraForm::OnShortOff:
        return BitWords{kOnShort, kOff}.of(set);
    case EPPrioraForm::OpenClosed:
        return BitWords{kOpen, kClosed}.of(set);
    case EPPrioraForm::YesNo:
        return BitWords{kYes, kNo}.of(set);
    case EPPrioraForm::LockedUnlocked:
        return BitWords{kLocked, kUnlocked}.of(set);
    case EPPrioraForm::MoreLess:
        return BitWords{kMore, kLess}.of(set);
    case EPPrioraForm::DownUp:
        return motion(p, s, kDown, kUp);
    case EPPrioraForm::UpDown:
        return motion(p, s, kUp, kDown);
    case EPPrioraForm::Decimal:
        return std::to_string(p.byte(s.Byte));
    case EPPrioraForm::Volts:
        return NumberText::fixed(p.byte(s.Byte) * 0.05 + 5.2, 5, 1);
    case EPPrioraForm::Hex16:
        return NumberText::hex(p.be16(s.Byte), 4);
    case EPPrioraForm::Text:
        return PayloadFields::text(p, s.Byte, s.Bit);
    }
    return {};
}

void readAnswer(const AnswerPayload& p, EPPrioraDecoded& out)
{
    out.Slots = slotTexts(p, EPPrioraSlotTable, convert);
    out.ShowParameters = !out.Slots.empty();
    out.Status = out.ShowParameters && p.sid() == 0x61;
}

} // namespace

EPPrioraDecoded EPPAnswerCheck::decode(const AnswerPayload& payload)
{
    EPPrioraDecoded out;
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x71:
        if (payload.lid() == kConfigurationRoutine)
            out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x53:
        out.Codes = decodeEPPrioraTroubleCodes(payload);
        break;
    default:
        readAnswer(payload, out);
        break;
    }
    return out;
}
