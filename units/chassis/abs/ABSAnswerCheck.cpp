#include "units/chassis/abs/ABSAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "answer/PayloadFields.h"
#include "catalogue/SurveyCaptions.h"
#include "link/TUnitCode.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsTroubleCodes.h"
#include "units/chassis/abs/AbsVariants.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// ---- Identification ---------------------------------------------------------------------------------------

using namespace field;

// Rows of StringGrid2 in order; the GAZ unit has the supplier's codes one byte on and no version.
// clang-format off
constexpr FieldRow kPassport[] = {
    text(0, 2, 11),
    hexBytes(1, 21, 5),
    text(2, 26, 5),
    text(3, 31, 8),
    hexBytes(4, 39, 1),
    text(5, 15, 6),
    text(6, 13, 2),
};
// clang-format on
constexpr FieldRow kPassportGaz[] = {
    text(0, 2, 11),
    hexBytes(1, 22, 5),
    text(2, 27, 3),
    word(3, abstexts::kNoValue),
    word(4, abstexts::kNoValue),
    text(5, 15, 6),
    text(6, 13, 2),
};

// The system name each window is for, as the unit's identification sends it.
struct AbsSystem
{
    int Code;
    std::string_view Name;
};
constexpr AbsSystem kSystems[] = {
    {ucAbs81, SurveyCaptions::kAbs81}, {ucAbs81Gaz, SurveyCaptions::kAbs81},
    {ucAbs80, SurveyCaptions::kAbs80}, {ucAbs53, SurveyCaptions::kAbs53},
    {ucAbs90, SurveyCaptions::kAbs90}, {ucAbs90Can, SurveyCaptions::kAbs90},
};
constexpr size_t kSystemAt = 15;
constexpr size_t kSystemLength = 6;

// The family of a system name: its generation, before the version's point (ABS8.0 and ABS8.1 are one).
std::string_view family(std::string_view system)
{
    return system.substr(0, system.find('.'));
}

// Empty when the unit names the window's family (or names none); else the name it gives.
std::string otherUnit(const AnswerPayload& p, int unitCode)
{
    const std::string named = PayloadFields::text(p, kSystemAt, kSystemLength);
    for (const AbsSystem& s : kSystems)
        if (s.Code == unitCode && !named.empty() && family(named) != family(s.Name))
            return named;
    return {};
}

void identification(const AnswerPayload& p, int unitCode, AbsDecoded& out)
{
    out.Passport = FieldTable::texts(unitCode == ucAbs81Gaz ? kPassportGaz : kPassport, p);
    out.OtherUnit = otherUnit(p, unitCode);
}

// ---- Records [61 lid]
// ---------------------------------------------------------------------------------------

// The rows and read-outs of the unit's variant that this record carries.
void record(const AnswerPayload& p, const AbsVariant& variant, AbsDecoded& out)
{
    out.Status = FieldTable::texts(variant.Rows.Records, p);
    out.Readouts = FieldTable::texts(variant.Readouts, p);
}

// ComboBox1 from the unit's coding byte: the item whose value the byte is, or none.
int choiceOf(uint8_t value, std::initializer_list<uint8_t> itemValues)
{
    int item = 0;
    for (uint8_t v : itemValues) {
        if (v == value)
            return item;
        ++item;
    }
    return -1;
}

const char* fillStatus(uint8_t b)
{
    switch (b) {
    case 0x00:
        return abstexts::kFilled;
    case 0xFF:
        return abstexts::kAsDelivered;
    case 0xAA:
        return abstexts::kFillIncomplete;
    case 0xEE:
        return abstexts::kFillFailed;
    default:
        return abstexts::kFillStatusBad;
    }
}

// The outlet valves of the four wheels, as the filling dialog lists them.
std::array<const char*, 4> fillValves(uint8_t b)
{
    std::array<const char*, 4> texts{};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = (b >> (2 * i + 1)) & 1u ? decodetexts::kOn : decodetexts::kOff;
    return texts;
}

void readAnswer(const AnswerPayload& p, int unitCode, int procedureMode, AbsDecoded& out)
{
    const uint8_t b = p.byte(2);
    switch (p.lid()) {
    case 0x04:
        if (procedureMode == AbsProcedure::kFilling) {
            out.FillValves = fillValves(p.byte(3));
            return;
        }
        break;
    case 0x01:
        if (unitCode == ucAbs81)
            out.Choice = choiceOf(b, {0x9B, 0x3B});
        break;
    case 0xAA:
        if (unitCode == ucAbs81Gaz)
            out.Choice = choiceOf(b, {0x01, 0x02, 0x03});
        break;
    case 0x68:
        out.SpeedLimit = b == 0x00   ? AbsRequests::Coding::SpeedLimitOn
                         : b == 0xFF ? AbsRequests::Coding::SpeedLimitOff
                                     : AbsRequests::Coding::None;
        return;
    case 0xBF:
        out.FillStatus = fillStatus(b);
        return;
    default:
        break;
    }
    if (const AbsVariant* variant = absVariant(unitCode))
        record(p, *variant, out);
}

// The unit took the request and needs more time: no refusal; the step goes on and the result is asked for
// again.
constexpr uint8_t kResponsePending = 0x78;

void negativeAnswer(const AnswerPayload& p, AbsDecoded& out)
{
    const uint8_t sid = p.byte(1);
    if (sid == 0x10)
        out.SessionAccepted = 0;
    else if ((sid == 0x31 || sid == 0x33) && p.byte(2) != kResponsePending)
        out.Refusal = static_cast<uint16_t>(sid << 8 | p.byte(2));
}

} // namespace

bool AbsDecoded::shows() const
{
    return !Readouts.empty() || !Status.empty() || !Passport.empty() || Choice || SpeedLimit || FillStatus ||
           Codes.has_value() || FillValves.has_value();
}

AbsDecoded ABSAnswerCheck::decode(const AnswerPayload& payload, int unitCode, int procedureMode)
{
    AbsDecoded out;
    switch (payload.sid()) {
    case 0x50:
        out.SessionAccepted = 1;
        break;
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        negativeAnswer(payload, out);
        break;
    case 0x61:
        readAnswer(payload, unitCode, procedureMode, out);
        break;
    case 0x73:
        if (payload.byte(1) == 0xFB)
            out.Routine = static_cast<uint16_t>(payload.byte(2) << 8 | payload.byte(3));
        break;
    case 0x5A:
        if (payload.lid() == 0x80)
            identification(payload, unitCode, out);
        break;
    case 0x58:
        out.Codes = decodeAbsTroubleCodes(payload, unitCode);
        break;
    default:
        break;
    }
    return out;
}
