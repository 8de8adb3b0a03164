/*
 * Turns a live-data answer of the January family into texts in EngineData::ValueText. decode
 * applies the common field table, then the R83 or E2 table chosen by unit code, adds the cylinder
 * filling and, for one code, a third table. Later tables deliberately overwrite slots of earlier
 * ones, so their order matters. Finally the speed and idle texts just written give the engine
 * condition passed to finishLiveRecord.
 */
#include "decode/JanuaryDecoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// The first number of a row is its ValueText slot, the reader's number its byte in the answer. A
// raw coolant byte of 130 shows as 130 - 40 = 90, and a raw speed byte of 21 as 21 × 40 = 840.
constexpr FieldRow kCommon[] = {
    integer(0, u8(10), {.Add = -40}),                   // coolant temperature
    fixed(1, s8(11), {.Div = 256}, 4, 3),               // CO correction (the E2 layout rewrites slot 1)
    integer(2, u8(12)),                                 // throttle position
    integer(3, u8(13), {.Mul = 40}),                    // engine speed
    integer(4, u8(14), {.Mul = 10}),                    // idle speed
    integer(5, u8(15)),                                 // desired idle regulator position
    integer(6, u8(16)),                                 // current idle regulator position
    fixed(7, u8(17), {.Bias = 128, .Div = 256}, 4, 3),  // injection-time correction
    fixed(8, s8(18), {.Mul = 0.5}, 4, 1),               // ignition advance
    integer(9, u8(19)),                                 // vehicle speed
    fixed(10, u8(20), {.Mul = 0.05, .Add = 5.2}, 3, 1), // supply voltage
    integer(11, u8(21), {.Mul = 10}),                   // desired idle speed
};

constexpr FieldRow kR83[] = {
    fixed(12, le16(22), {.Mul = 0.008}, 5, 2), // injection pulse
    fixed(13, le16(24), {.Mul = 0.1}, 5, 1),   // air mass flow
    fixed(14, le16(26), {.Div = 6}, 6, 2),     // cyclic air consumption
    fixed(15, le16(28), {.Mul = 0.02}, 5, 2),  // fuel per hour
    fixed(16, le16(30), {.Div = 128}, 5, 2),   // fuel per distance
    hex(33, le16(32)),                         // ROM checksum, byte 33 then byte 32
    bit(17, 4, 0, kYes, kNo),
    bit(18, 4, 1, kYes, kNo),
    bit(19, 4, 2, kYes, kNo),
    bit(20, 4, 3, kYes, kNo),
    bit(21, 4, 4, kYes, kNo),
    bit(22, 4, 5, kYes, kNo),
    bit(23, 4, 6, kYes, kNo),
    bit(24, 4, 7, kYes, kNo),
    bit(25, 5, 0, kYes, kNo),
    bit(26, 5, 1, kYes, kNo),
    bit(27, 5, 2, kYes, kNo),
    bit(28, 5, 3, kYes, kNo),
    bit(29, 5, 4, kYes, kNo),
    bit(30, 5, 5, kYes, kNo),
    bit(31, 5, 6, kYes, kNo),
    bit(32, 5, 7, kYes, kNo),
};

// Bytes 22 and 23 carry oxygen sensor data here, so the words that R83 starts at byte 22 begin at
// byte 24. The slots shift as well: the flags of byte 4 start at slot 20 instead of 17, and bit 0
// of byte 5 is not shown.
constexpr FieldRow kE2[] = {
    fixed(1, u8(11), {.Bias = 128, .Mul = 14.7, .Div = 256}, 4, 2), // air/fuel ratio
    fixed(12, u8(22), {.Mul = 1.25, .Div = 256}, 4, 3),             // oxygen sensor voltage
    bit(13, 23, 0, kYes, kNo),                                      // oxygen sensor ready
    bit(14, 23, 1, kYes, kNo),                                      // oxygen sensor heating enabled
    fixed(15, le16(24), {.Mul = 0.008}, 5, 2),
    fixed(16, le16(26), {.Mul = 0.1}, 5, 1),
    fixed(17, le16(28), {.Div = 6}, 6, 2),
    fixed(18, le16(30), {.Mul = 0.02}, 5, 2),
    fixed(19, le16(32), {.Div = 128}, 5, 2),
    hex(35, le16(34)),
    bit(20, 4, 0, kYes, kNo),
    bit(21, 4, 1, kYes, kNo),
    bit(22, 4, 2, kYes, kNo),
    bit(23, 4, 3, kYes, kNo),
    bit(24, 4, 4, kYes, kNo),
    bit(25, 4, 5, kYes, kNo),
    bit(26, 4, 6, kYes, kNo),
    bit(27, 4, 7, kYes, kNo),
    bit(28, 5, 1, kYes, kNo),
    bit(29, 5, 2, kYes, kNo),
    bit(30, 5, 3, kYes, kNo),
    bit(31, 5, 4, kYes, kNo),
    bit(32, 5, 5, kYes, kNo),
    bit(33, 5, 6, kYes, kNo),
    bit(34, 5, 7, kYes, kNo),
};

// Reuses slots that are already filled: 35 changes from checksum to intake air temperature, and
// the checksum moves to 37.
constexpr FieldRow kCode9[] = {
    integer(35, u8(36), {.Add = -40}), // intake air temperature
    integer(36, u8(37)),               // number of errors
    hex(37, le16(34)),
};

bool isR83(int code)
{
    // A January-family code not listed here is decoded with the E2 layout.
    return code == ucBoschM154R83 || code == ucJanuary51R83 || code == ucItelmaVS51R83;
}

std::string cylinderFilling(const AnswerPayload& p, size_t airFlowAt)
{
    // The air-flow word goes in raw, without the 0.1 factor of the tables; the speed uses the same
    // byte and factor as slot 3.
    return CylinderFilling::text(p.le16(airFlowAt), p.byte(13) * 40.0);
}

} // namespace

namespace JanuaryDecoder {

void decode(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects)
{
    const int code = ctx.UnitCode;
    // Codes of another family leave the data and the effects untouched.
    if (engineFamily(code) != EngineFamily::January)
        return;
    auto& v = data.ValueText;
    FieldTable::apply(kCommon, p, v);
    const bool r83 = isR83(code);
    if (r83) {
        FieldTable::apply(kR83, p, v);
        // Byte 24 is the air mass flow word in R83; the E2 branch passes 26 for the same quantity.
        v[34] = cylinderFilling(p, 24);
    } else {
        FieldTable::apply(kE2, p, v);
        // Slot 36 is overwritten by the error count when kCode9 follows, and the copy in slot 38
        // survives.
        v[36] = v[38] = cylinderFilling(p, 26);
        if (code == ucJanuary72E2)
            FieldTable::apply(kCode9, p, v);
    }
    // Both slots show bit 1 of byte 4; only the slot number differs between the layouts. The
    // reference reads the text written above, so this must stay after the tables.
    const std::string& idleFlag = v[r83 ? 18 : 21];
    finishLiveRecord(data, effects, EngineConditions::fromSpeed(v[3], idleFlag == kYes));
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveJanuary, decode);
}

} // namespace JanuaryDecoder
