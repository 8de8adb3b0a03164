#include "decode/M797Decoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"
#include "decode/EngineTexts.h"

namespace {

using namespace field;
using namespace decodetexts;

// Words are sent high byte first.
constexpr FieldRow kCommon[] = {
    integer(0, u8(2)),                                      // stored trouble codes
    fixed(1, u8(3), {.Mul = 0.75, .Add = -48}, 5, 2),       // coolant at start
    fixed(2, u8(4), {.Mul = 0.75, .Add = -48}, 5, 2),       // coolant
    fixed(3, u8(5), {.Mul = 0.75, .Add = -48}, 5, 2),       // intake air
    fixed(4, u8(6), {.Mul = 0.073675}, 5, 2),               // supply voltage
    fixed(5, u8(7), {.Mul = 1.25}, 4, 1),                   // vehicle speed
    fixed(6, u8(8), {.Mul = 100, .Div = 256}, 4, 1),        // throttle
    integer(7, u8(9), {.Mul = 40}),                         // engine speed
    fixed(8, be16(10), {.Mul = 0.1}, 5, 2),                 // air mass flow
    fixed(9, s8(12), {.Mul = 0.75}, 4, 1),                  // ignition advance
    fixed(10, s8(13), {.Mul = -0.75}, 4, 1),                // knock retard
    fixed(11, be16(14), {.Mul = 0.75, .Div = 32}, 5, 2),    // load parameter
    fixed(12, u8(16), {.Mul = 0.75}, 5, 2),                 // calculated load
    fixed(13, u8(17), {.Div = 64}, 5, 2),                   // altitude correction
    fixed(14, be16(18), {.Div = 75}, 5, 2),                 // injection time
    integer(15, u8(20), {.Mul = 10}),                       // desired idle speed
    integer(16, u8(21)),                                    // idle stepper position
    fixed(17, be16(22), {.Mul = 0.0015625}, 5, 2),          // desired idle air flow
    fixed(18, sbe16(24), {.Mul = 100, .Div = 32768}, 5, 2), // idle adaptation
    fixed(19, u8(26), {.Div = 192, .Add = -0.2}, 5, 3),     // upstream oxygen sensor
    fixed(20, be16(27), {.Div = 32768}, 5, 3),              // injection-time correction
    fixed(21, be16(29), {.Div = 4096}, 5, 3),               // desired lambda
    fixed(22, u8(31), {.Mul = 100, .Div = 256}, 4, 1),      // canister purge factor
    fixed(23, be16(32), {.Mul = 5, .Div = 256}, 5, 2),      // knock sensor level
    fixed(24, be16(34), {.Mul = 0.57554}, 5, 1),            // crankshaft unevenness
    fixed(25, be16(36), {.Mul = 0.57554}, 5, 1),            // damper ring adaptation
    integer(26, be16(38)),                                  // misfire counters
    integer(27, be16(40)),
    integer(28, be16(42)),
    integer(29, be16(44)),
    integer(30, be16(46)),                                  // total misfires
    fixed(31, be16(48), {.Mul = 0.1}, 5, 1),                // time since reset
    fixed(32, be16(52), {.Mul = 43, .Div = 20000}, 5, 2),   // fuel consumption, w × 43 × 0.00005
    fixed(33, sbe16(55), {.Mul = 100, .Div = 32768}, 5, 2), // idle torque, I part
    fixed(34, sbe16(57), {.Mul = 100, .Div = 32768}, 5, 2), // idle torque, PD part
    fixed(35, be16(59), {.Div = 32768}, 5, 3),              // multiplicative learning
    fixed(36, sbe16(61), {.Mul = 3, .Div = 64}, 5, 1),      // additive learning
    bit(37, 64, 0, kYes, kNo),
    bit(38, 64, 1, kYes, kNo),
    bit(39, 64, 2, kYes, kNo),
    bit(40, 64, 3, kYes, kNo),
    bit(41, 64, 4, kYes, kNo),
    bit(42, 64, 5, kYes, kNo),
    bit(43, 64, 6, kYes, kNo),
    bit(44, 64, 7, kYes, kNo),
    bit(45, 65, 0, kYes, kNo),
    bit(46, 65, 3, kYes, kNo),
    bit(47, 65, 4, kYes, kNo),
    bit(48, 65, 5, kYes, kNo),
    bit(49, 65, 6, kYes, kNo),
    bit(50, 65, 7, kYes, kNo),
    bit(51, 66, 0, kYes, kNo),
};

// clang-format off
constexpr FieldRow kE2[] = {
    hex(52, be16(50)), // checksum, bytes 50 and 51 in their order
    bit(55, 54, 0, kYes, kNo),
    bit(56, 54, 2, kYes, kNo),
    bit(57, 54, 5, kYes, kNo),
    bit(58, 54, 6, kYes, kNo),
};
// clang-format on

constexpr FieldRow kE3[] = {
    bit(52, 66, 1, kYes, kNo),
    bit(53, 66, 2, kYes, kNo),
    bit(54, 66, 3, kYes, kNo),
    fixed(55, u8(67), {.Mul = 10}, 5, 0),                                 // idle engine speed
    fixed(56, u8(68), {.Div = 192, .Add = -0.2}, 5, 3),                   // downstream oxygen sensor
    fixed(57, u8(69), {.Mul = 4, .Div = 100}, 5, 2),                      // upstream sensor period
    fixed(58, s8(70), {.Div = 100}, 5, 2),                                // second-sensor feedback delay
    fixed(59, u8(71), {.Div = 256}, 5, 3),                                // downstream sensor amplitude
    fixed(60, be16(72), {.Mul = 6.25, .Div = 32768, .Add = -6.25}, 5, 3), // rough-road sensor
    hex(61, be16(50)),
    bit(64, 54, 0, kYes, kNo),
    bit(65, 54, 2, kYes, kNo),
    bit(66, 54, 5, kYes, kNo),
    bit(67, 54, 6, kYes, kNo),
};

// Two bits of byte 65 also shown with words of their own: in full on the graph page, short elsewhere.
struct PageWord
{
    uint8_t Bit;
    const char* OneFull;
    const char* ZeroFull;
    const char* One;
    const char* Zero;
};

constexpr PageWord kPageWords[] = {
    {4, kMainFull, kAlternateFull, kMain, kAlternate},                           // chassis type
    {7, enginetexts::kEurope, enginetexts::kRussia, kEuropeShort, kRussiaShort}, // launch characteristic
};

constexpr int kGraphPage = 1;
constexpr uint16_t kWordByte = 65;

void writePageWords(const AnswerPayload& p, const DecodeContext& ctx, int firstSlot,
                    EngineData::ValueArray& v)
{
    int slot = firstSlot;
    for (const PageWord& w : kPageWords) {
        const bool full = ctx.page() == kGraphPage;
        const bool set = p.bit(kWordByte, w.Bit);
        v[static_cast<size_t>(slot++)] = set ? (full ? w.OneFull : w.One) : (full ? w.ZeroFull : w.Zero);
    }
}

} // namespace

namespace M797Decoder {

void decode(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects)
{
    const int code = ctx.UnitCode;
    if (engineFamily(code) != EngineFamily::M797)
        return;
    auto& v = data.ValueText;
    FieldTable::apply(kCommon, p, v);
    const std::string filling = CylinderFilling::text(p.be16(10), p.byte(9) * 40.0);
    if (code == ucBoschM797E2) {
        FieldTable::apply(kE2, p, v);
        writePageWords(p, ctx, 53, v);
        v[59] = filling;
    } else {
        FieldTable::apply(kE3, p, v);
        writePageWords(p, ctx, 62, v);
    }
    v[68] = filling;
    finishLiveRecord(data, effects, EngineConditions::fromSpeed(v[7], v[37] == kYes));
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveM797, decode);
}

} // namespace M797Decoder
