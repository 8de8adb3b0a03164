#include "units/chassis/abs/ABSAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "link/TUnitCode.h"
#include "platform/Cp1251.h"
#include "platform/NumberText.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsTroubleCodes.h"
#include "units/chassis/abs/AbsVariants.h"

#include <array>

namespace {

// ---- Identification ---------------------------------------------------------------------------------------

enum class Field : uint8_t { Text, Hex, None };

struct PassportField
{
    Field Kind;
    uint8_t Byte = 0;
    uint8_t Count = 0;
};

// Rows of StringGrid2 in order; the GAZ unit has the supplier's codes one byte on and no version.
constexpr std::array<PassportField, 7> kPassport = {{
    {Field::Text, 2, 11},
    {Field::Hex, 21, 5},
    {Field::Text, 26, 5},
    {Field::Text, 31, 8},
    {Field::Hex, 39, 1},
    {Field::Text, 15, 6},
    {Field::Text, 13, 2},
}};
constexpr std::array<PassportField, 7> kPassportGaz = {{
    {Field::Text, 2, 11},
    {Field::Hex, 22, 5},
    {Field::Text, 27, 3},
    {Field::None},
    {Field::None},
    {Field::Text, 15, 6},
    {Field::Text, 13, 2},
}};

// Up to the first zero byte; bytes missing from a short answer read as zero.
std::string text(const AnswerPayload& p, size_t from, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count && p.byte(from + i) != 0; ++i)
        bytes.push_back(static_cast<char>(p.byte(from + i)));
    return Cp1251::toUtf8(bytes);
}

std::string hex(const AnswerPayload& p, size_t from, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += NumberText::hex(p.byte(from + i), 2);
    return out;
}

void identification(const AnswerPayload& p, int unitCode, AbsDecoded& out)
{
    const auto& fields = unitCode == ucAbs81Gaz ? kPassportGaz : kPassport;
    for (size_t r = 0; r < fields.size(); ++r) {
        const PassportField& f = fields[r];
        const std::string value = f.Kind == Field::Text  ? text(p, f.Byte, f.Count)
                                  : f.Kind == Field::Hex ? hex(p, f.Byte, f.Count)
                                                         : abstexts::kNoValue;
        out.Passport.emplace_back(static_cast<int>(r), value);
    }
}

// ---- Records [61 lid]
// ---------------------------------------------------------------------------------------

std::string rowText(const AnswerPayload& p, const AbsRow& row)
{
    const uint8_t b = p.byte(row.Byte);
    const bool set = (b >> row.Bit) & 1u;
    switch (row.Kind) {
    case AbsValue::OnOff:
        return set ? decodetexts::kOn : decodetexts::kOff;
    case AbsValue::YesNo:
        return set ? decodetexts::kYes : decodetexts::kNo;
    case AbsValue::IsFF:
        return b == 0xFF ? decodetexts::kOn : decodetexts::kOff;
    case AbsValue::Decimal:
        return std::to_string(b);
    case AbsValue::Hex16:
        return hex(p, row.Byte, 2);
    case AbsValue::ValveState:
        return abstexts::kValveStates[(b >> row.Bit) & 3u];
    case AbsValue::Word:
        return NumberText::fixed(p.be16(row.Byte) * row.Mul, 5, 0);
    }
    return {};
}

std::string readoutText(const AnswerPayload& p, const AbsReadout& r)
{
    const double raw = r.Word ? p.be16(r.Byte) : p.byte(r.Byte);
    return NumberText::fixed(raw * r.Mul / r.Div, 5, r.Decimals);
}

// The rows and read-outs of the unit's variant that this record carries.
void record(const AnswerPayload& p, const AbsVariant& variant, AbsDecoded& out)
{
    for (size_t r = 0; r < variant.Rows.size(); ++r)
        if (variant.Rows[r].Lid != 0 && variant.Rows[r].Lid == p.lid())
            out.Status.emplace_back(static_cast<int>(r), rowText(p, variant.Rows[r]));
    for (const AbsReadout& r : variant.Readouts)
        if (r.Lid == p.lid())
            out.Readouts.emplace_back(r.Index, readoutText(p, r));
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

void negativeAnswer(const AnswerPayload& p, AbsDecoded& out)
{
    const uint8_t sid = p.byte(1);
    if (sid == 0x10)
        out.SessionAccepted = 0;
    else if (sid == 0x31 || sid == 0x33)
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
