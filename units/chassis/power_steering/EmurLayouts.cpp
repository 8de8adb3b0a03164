/*
 * Turns a raw status record or passport answer into the texts shown to the user. The layout is
 * first picked from the record, then decode runs that layout's field table, in which a row carries
 * a text index, a place in the payload and a scale, and afterwards fills in the texts that need a
 * formula of their own. Nothing is kept between calls.
 */
#include "units/chassis/power_steering/EmurLayouts.h"

#include "answer/FieldTable.h"
#include "answer/PayloadFields.h"
#include "platform/NumberText.h"

#include <span>

namespace EmurLayouts {

namespace {

using namespace field;

constexpr const char* kMissing = "---"; // a chart the layout does not fill
constexpr uint32_t kNoSignal = 0xFFD8;  // a speed word of layout 0 without a signal

// Texts 0 and 1 have no row because decode works them out from periods. In the rows with Mul 100
// and Div 256 a word of 128 becomes 50.
constexpr FieldRow kLayout0[] = {
    fixed(2, u8(6), {.Mul = 0.0946969697}, 5, 2),
    fixed(4, be16(9), {.Mul = -0.0044, .Add = 9}, 5, 1),
    bit(5, 12, 2, "1", "0"),
    bit(6, 14, 2, "1", "0"),
    bit(7, 16, 2, "1", "0"),
    fixed(8, be16(17), {.Mul = 100, .Div = 256}, 5, 0),
    fixed(9, be16(19), {.Mul = 100, .Div = 256}, 5, 0),
    fixed(10, be16(21), {.Mul = 100, .Div = 256}, 5, 0),
    fixed(11, u8(23), {.Mul = -0.5687, .Add = 105}, 5, 1),
    integer(12, u8(24)),
    hex(13, be16(28)),
    hex(14, be16(30)),
};

// Layouts 1 and 2 share where their fields lie.
constexpr FieldRow kLayout1[] = {
    integer(0, u8(2)),
    fixed(1, be16(3), {}, 5, 0),
    fixed(2, be16(5), {.Mul = 0.0246002460}, 5, 1),
    fixed(4, be16(9), {.Mul = 0.005}, 5, 1),
    fixed(5, be16(11), {.Mul = 0.005}, 5, 1),
    fixed(6, be16(13), {.Mul = 0.005}, 5, 1),
    fixed(7, be16(15), {.Mul = 0.005}, 5, 1),
    fixed(8, be16(17), {.Mul = 0.0955109838}, 5, 1),
    fixed(11, be16(23), {.Div = 256}, 5, 1),
    integer(12, u8(25)),
    hex(13, be16(29)),
    hex(14, be16(31)),
};

// Texts 2 and 8 have no row because decode sets them with wholeTenths. Text 9 reads byte 7 as
// signed: 0xFE is -2 and gives -0.04.
constexpr FieldRow kLayout2[] = {
    integer(0, u8(2)),
    fixed(1, be16(3), {}, 5, 0),
    fixed(4, be16(9), {.Mul = 0.1}, 5, 1),
    fixed(5, be16(11), {.Mul = 0.01}, 5, 1),
    fixed(6, be16(13), {.Mul = 0.01}, 5, 1),
    fixed(7, be16(15), {.Mul = 0.01}, 5, 1),
    fixed(9, s8(7), {.Mul = 0.02}, 5, 2),
    fixed(11, be16(23), {}, 5, 1),
    integer(12, u8(25)),
    hex(13, be16(29)),
    hex(14, be16(31)),
};

// 47200 / (w + 1) and 2400000 / (w + 1): a speed from the period the unit measured.
std::string fromPeriod(const AnswerPayload& p, size_t at, double scale)
{
    // The added 1 keeps the divisor above zero; with scale 47200 a word of 471 gives 100. Without
    // the test for kNoSignal the division would leave 0.72, which rounds to a speed of 1 instead
    // of 0.
    const uint32_t w = p.be16(at);
    return w == kNoSignal ? "0" : NumberText::fixed(scale / (w + 1.0), 5, 0);
}

// A word in tenths, cut to whole units and shown with one decimal.
std::string wholeTenths(const AnswerPayload& p, size_t at)
{
    // The division is done on integers before the conversion, so the last digit is lost: 137 gives
    // 13.0, not 13.7.
    return NumberText::fixed(static_cast<double>(p.be16(at) / 10), 5, 1);
}

struct PassportField
{
    size_t Byte;
    size_t Length;
};

// In the order of value texts 15..20. Each field starts where the one before it ends, for instance
// 2 + 17 = 19.
constexpr PassportField kPassport[] = {{2, 17}, {19, 16}, {35, 8}, {43, 7}, {50, 1}, {51, 4}};

} // namespace

int recognise(const AnswerPayload& p)
{
    if (p.size() == 32)
        return 0;
    if (p.size() == 33)
        return p[7] == 0 ? 1 : 2;
    return None;
}

// None has to be filtered out by the caller, since any layout other than 0 and 1 takes the layout
// 2 branch.
Status decode(int layout, const AnswerPayload& p)
{
    Status s;
    std::span<std::string> texts(s.Texts);
    if (layout == 0) {
        FieldTable::apply(kLayout0, p, texts);
        s.Texts[0] = fromPeriod(p, 2, 47200);
        s.Texts[1] = fromPeriod(p, 4, 2400000);
        s.ConfigBits = p[26];
        s.ModeBits = p[27];
        return s;
    }
    if (layout == 1) {
        FieldTable::apply(kLayout1, p, texts);
        s.Texts[9] = s.Texts[10] = kMissing;
    } else {
        FieldTable::apply(kLayout2, p, texts);
        s.Texts[2] = wholeTenths(p, 5);
        s.Texts[8] = wholeTenths(p, 17);
        s.Texts[10] = kMissing;
    }
    // The 33-byte records carry these two bytes one place later than layout 0 does.
    s.ConfigBits = p[27];
    s.ModeBits = p[28];
    return s;
}

std::array<std::string, 6> passport(const AnswerPayload& p)
{
    // Must stay as long as kPassport, which is indexed with the same i.
    std::array<std::string, 6> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = PayloadFields::text(p, kPassport[i].Byte, kPassport[i].Length);
    return texts;
}

} // namespace EmurLayouts
