#include "units/security/acu3/PBAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "link/TCOMPortFunc.h"
#include "platform/Cp1251.h"
#include "platform/NumberText.h"
#include "units/security/acu3/Acu3Slots.h"
#include "units/security/acu3/Acu3Texts.h"

#include <algorithm>
#include <array>

namespace {

using decodetexts::kNo;
using decodetexts::kYes;

std::string hex(const AnswerPayload& p, size_t from, size_t count)
{
    std::array<uint8_t, 32> bytes{};
    count = std::min(count, bytes.size());
    for (size_t i = 0; i < count; ++i)
        bytes[i] = p.byte(from + i);
    std::array<char, 64> text{};
    const int n = TCOMPortFunc::PayloadToHex(bytes.data(), text.data(), static_cast<int>(count));
    return std::string(text.data(), static_cast<size_t>(n));
}

// Bytes missing from a short answer read as zero, so the text ends there too.
std::string text(const AnswerPayload& p, size_t from, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count && p.byte(from + i) != 0; ++i)
        bytes.push_back(static_cast<char>(p.byte(from + i)));
    return Cp1251::toUtf8(bytes);
}

std::string convert(const AnswerPayload& p, const Acu3Slot& s)
{
    const uint8_t b = p.byte(s.Byte);
    switch (s.Conversion) {
    case Acu3Conversion::Decimal:
        return std::to_string(b);
    case Acu3Conversion::Hex:
        return hex(p, s.Byte, s.Count);
    case Acu3Conversion::Text:
        return text(p, s.Byte, s.Count);
    case Acu3Conversion::Bit:
        return (b & s.Mask) ? kYes : kNo;
    case Acu3Conversion::PassengerState:
        return (b & s.Mask) ? acu3texts::kPassengerOff : acu3texts::kPassengerOn;
    case Acu3Conversion::Ohms:
        return NumberText::fixed(b * 0.0696, 5, 1);
    case Acu3Conversion::IsZero:
        return b == 0 ? kYes : kNo;
    case Acu3Conversion::IsFF:
        return b == 0xFF ? kYes : kNo;
    case Acu3Conversion::Date:
        return hex(p, s.Byte, 1) + "." + hex(p, s.Byte + 1, 1) + "." + hex(p, s.Byte + 2, 1);
    }
    return {};
}

void readAnswer(const AnswerPayload& p, Acu3Decoded& out)
{
    for (const Acu3Slot& s : Acu3SlotTable)
        if (s.Lid == p.lid())
            out.Slots.emplace_back(s.Slot, convert(p, s));
    out.ShowParameters = !out.Slots.empty();
}

void negativeAnswer(const AnswerPayload& p, Acu3Decoded& out)
{
    switch (p.byte(1)) {
    case 0x81:
        out.Link.Connected = 0;
        break;
    case 0x3B:
        out.Link.WriteAckReset = true;
        break;
    case 0x14:
    case 0x11:
        out.Message = decodetexts::kResetFailed;
        break;
    default:
        break;
    }
}

} // namespace

Acu3Decoded PBAnswerCheck::decode(const AnswerPayload& payload)
{
    Acu3Decoded out;
    switch (payload.sid()) {
    case 0x50:
        out.Link.ExtendedSession = 1;
        break;
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x54:
    case 0x51:
        out.Message = decodetexts::kResetDone;
        break;
    case 0x7F:
        negativeAnswer(payload, out);
        break;
    case 0x61:
        readAnswer(payload, out);
        break;
    case 0x57:
        out.Codes = decodeAcu3TroubleCodes(payload);
        break;
    default:
        break;
    }
    return out;
}
