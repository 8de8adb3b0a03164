/*
 * Turns a misfire-monitoring answer into text cells by applying one of two constant field tables,
 * chosen by unit code. Each row ties a slot of MisfireText to a byte position in the answer and to
 * a format, with a scale where the raw number needs one. The two tables use the same slot numbers
 * for unrelated values: slot 4 is a yes/no flag in one and a scaled word in the other. registerIn
 * hands decode to the dispatcher.
 */
#include "decode/MisfireRecord.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"

#include <span>

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// Signed four-byte value, low byte first, for the first four Mikas rows.
constexpr FieldLayout sle32(uint16_t at)
{
    return {at, 4, false, true};
}
// A signed 32-bit raw value therefore spans -32 up to just under 32; raw 33554432 gives 0.5.
constexpr FieldScale kCoefficient{.Div = 67108864.0}; // 2^26
// A word of 300 gives 2, anything below 128 gives 0, and 65535 gives 511.
constexpr FieldScale kPer128{.Div = 128};             // whole multiples of 128, remainder dropped

// Mikas 11 and 12: the tested bit moves with the byte (bits 0..6 of 18..24, 0..3 of 25..28, 3 of 29).
constexpr FieldRow kMikas[] = {
    fixed(0, sle32(2), kCoefficient, 6, 2),
    fixed(1, sle32(6), kCoefficient, 6, 2),
    fixed(2, sle32(10), kCoefficient, 6, 2),
    fixed(3, sle32(14), kCoefficient, 6, 2),
    bit(4, 18, 0, kYes, kNo),
    bit(5, 19, 1, kYes, kNo),
    bit(6, 20, 2, kYes, kNo),
    bit(7, 21, 3, kYes, kNo),
    bit(8, 22, 4, kYes, kNo),
    bit(9, 23, 5, kYes, kNo),
    bit(10, 24, 6, kYes, kNo),
    bit(11, 25, 0, kYes, kNo),
    bit(12, 26, 1, kYes, kNo),
    bit(13, 27, 2, kYes, kNo),
    bit(14, 28, 3, kYes, kNo),
    bit(15, 29, 3, kYes, kNo),
    integer(16, le16(30)),
    integer(17, le16(32)),
    integer(18, le16(34), kPer128),
    integer(19, le16(36), kPer128),
    integer(20, le16(38), kPer128),
    integer(21, le16(40), kPer128),
    integer(22, le16(42), kPer128),
    integer(23, le16(44), kPer128),
    integer(24, le16(46)),
    integer(25, le16(48)),
    integer(26, le16(50)),
    integer(27, le16(52)),
    integer(28, le16(54)),
    integer(29, le16(56)),
    integer(30, le16(58)),
    integer(31, le16(60)),
    integer(32, le16(62)),
    integer(33, le16(64)),
    integer(34, le16(66)),
    integer(35, le16(68)),
};

// January 7.2: the six inhibit flags read inverted (a set bit is "нет").
constexpr FieldRow kCode9[] = {
    fixed(0, le16(2), {.Div = 4194240.0}, 5, 4),
    fixed(1, le16(4), {.Mul = 0.5}, 6, 0),
    fixed(2, le16(6), {.Mul = 0.5}, 6, 0),
    fixed(3, le16(8), {.Mul = 0.5}, 6, 0),
    fixed(4, le16(10), {.Div = 32768}, 5, 3),
    fixed(5, le16(12), {.Div = 32768}, 5, 3),
    fixed(6, le16(14), {.Div = 32768}, 5, 3),
    fixed(7, le16(16), {.Div = 32768}, 5, 3),
    fixed(8, le16(18), {}, 5, 0),
    fixed(9, le16(20), {}, 5, 0),
    fixed(10, le16(22), {}, 5, 0),
    fixed(11, le16(24), {}, 5, 0),
    bit(12, 26, 0, kNo, kYes),
    bit(13, 26, 1, kNo, kYes),
    bit(14, 26, 2, kNo, kYes),
    bit(15, 26, 3, kNo, kYes),
    bit(16, 26, 4, kNo, kYes),
    bit(17, 26, 5, kNo, kYes),
};

} // namespace

namespace MisfireRecord {

// Unit codes outside the switch write nothing, and the effects stay untouched for any code.
void decode(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects&)
{
    switch (ctx.UnitCode) {
    case ucMikas11E2:
    case ucMikas11MT:
    case ucMikas11ET:
    case ucMikas12:
        FieldTable::apply(kMikas, p, data.MisfireText);
        break;
    // kCode9 fills slots 0 to 17 only, so decode leaves slots 18 to 35 as they were.
    case ucJanuary72E2:
        FieldTable::apply(kCode9, p, data.MisfireText);
        break;
    default:
        break;
    }
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowMisfireMikas11, decode);
}

} // namespace MisfireRecord
