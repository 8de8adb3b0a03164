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

// The rows and read-outs of the unit's variant that this record carries. The record's layout is that of
// both: one cut short of either holds no data, and everything it fills reads "---".
void record(const AnswerPayload& p, const AbsVariant& variant, AbsDecoded& out)
{
    FieldTable::RecordTexts rows = FieldTable::read(variant.Rows.Records, p, abstexts::kNoValue);
    FieldTable::RecordTexts readouts = FieldTable::read(variant.Readouts, p, abstexts::kNoValue);
    const bool cut = rows.Short || readouts.Short;
    if (cut)
        for (FieldTable::RecordTexts* texts : {&rows, &readouts})
            for (auto& [slot, text] : texts->Texts)
                text = abstexts::kNoValue;
    out.Status = std::move(rows.Texts);
    out.Readouts = std::move(readouts.Texts);
    out.Incomplete = out.Incomplete || cut;
}

// The records of one value byte (coding, speed limitation, filling status) end with it; the filling
// valves' record, and a routine's result, with the byte after it.
constexpr size_t kValueLength = 3;
constexpr size_t kPairLength = 4;

// A record of one value byte cut short before it: no value.
bool valueCut(const AnswerPayload& p)
{
    return p.size() < kValueLength;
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

// The outlet valves of the four wheels, as the filling dialog lists them; none of a record cut short.
std::array<const char*, 4> fillValves(const AnswerPayload& p)
{
    std::array<const char*, 4> texts{};
    texts.fill(abstexts::kNoValue);
    if (p.size() < kPairLength)
        return texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = (p.byte(3) >> (2 * i + 1)) & 1u ? decodetexts::kOn : decodetexts::kOff;
    return texts;
}

// ComboBox1 from the unit's coding byte; none of a record cut short.
int codingChoice(const AnswerPayload& p, std::initializer_list<uint8_t> itemValues)
{
    return valueCut(p) ? AbsDecoded::kChoiceUnread : choiceOf(p.byte(2), itemValues);
}

// The speed limitation the unit's byte gives; none of a record cut short.
int speedLimit(const AnswerPayload& p)
{
    if (valueCut(p))
        return AbsRequests::Coding::None;
    const uint8_t b = p.byte(2);
    return b == 0x00 ? AbsRequests::Coding::SpeedLimitOn
                     : (b == 0xFF ? AbsRequests::Coding::SpeedLimitOff : AbsRequests::Coding::None);
}

// A record cut short of its layout holds no data: what it fills reads "---" (a coding item or speed
// limitation: none chosen).
void readAnswer(const AnswerPayload& p, int unitCode, int procedureMode, AbsDecoded& out)
{
    switch (p.lid()) {
    case 0x04:
        if (procedureMode == AbsProcedure::kFilling) {
            out.FillValves = fillValves(p);
            out.Incomplete = p.size() < kPairLength;
            return;
        }
        break;
    case 0x01:
        if (unitCode == ucAbs81) {
            out.Choice = codingChoice(p, {0x9B, 0x3B});
            out.Incomplete = valueCut(p);
        }
        break;
    case 0xAA:
        if (unitCode == ucAbs81Gaz) {
            out.Choice = codingChoice(p, {0x01, 0x02, 0x03});
            out.Incomplete = valueCut(p);
        }
        break;
    case 0x68:
        out.SpeedLimit = speedLimit(p);
        out.Incomplete = valueCut(p);
        return;
    case 0xBF:
        out.Incomplete = valueCut(p);
        out.FillStatus = out.Incomplete ? abstexts::kNoValue : fillStatus(p.byte(2));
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
        // A result cut short is none: the step asks for it again.
        if (payload.byte(1) == 0xFB && payload.size() >= kPairLength)
            out.Routine = static_cast<uint16_t>(payload.byte(2) << 8 | payload.byte(3));
        out.Incomplete = payload.byte(1) == 0xFB && payload.size() < kPairLength;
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
