#include "decode/MP70Decoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"
#include "decode/EngineTexts.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace field;
using decodetexts::kAlternate;
using decodetexts::kAlternateFull;
using decodetexts::kEuropeShort;
using decodetexts::kMain;
using decodetexts::kMainFull;
using decodetexts::kNo;
using decodetexts::kOff;
using decodetexts::kOn;
using decodetexts::kRussiaShort;
using decodetexts::kYes;
using enginetexts::kEurope;
using enginetexts::kRussia;

// Both units: slots 0..17 (slot 18 follows the cylinder filling).
constexpr FieldRow kCommon[] = {
    integer(0, u8(2)),                                  // stored errors
    fixed(1, u8(9), {.Mul = 5, .Div = 256}, 5, 2),      // air-mass sensor voltage
    fixed(2, u8(10), {.Mul = 0.05}, 5, 2),              // load
    fixed(3, u8(11), {.Mul = 0.0943}, 5, 2),            // battery voltage
    fixed(4, u8(12), {.Mul = 0.75, .Add = -48}, 5, 1),  // coolant temperature
    fixed(5, u8(13), {.Mul = -0.75, .Add = 108}, 5, 1), // ignition advance
    fixed(6, u8(14), {.Mul = 0.75}, 5, 1),              // retard on knock
    fixed(7, u8(15), {.Mul = 100, .Div = 265}, 5, 1),   // throttle opening
    fixed(8, u8(16), {}, 5, 0),                         // vehicle speed
    fixed(9, u8(17), {.Mul = 40}, 5, 0),                // engine speed, 40 rpm steps
    fixed(10, be16(18), {.Mul = 0.024}, 5, 2),          // injection pulse
    integer(11, u8(20)),                                // idle stepper position
    integer(12, u8(21), {.Mul = 10}),                   // engine speed, 10 rpm steps
    fixed(13, u8(22), {.Bias = -128}, 5, 0),            // idle control integral part
    fixed(14, u8(23), {.Bias = -128}, 5, 0),            // idle air demand adaptation
    integer(15, u8(24), {.Mul = 10}),                   // desired idle speed
    fixed(16, u8(25), {.Mul = 0.25}, 5, 1),             // desired idle air flow
    fixed(17, u8(26), {.Mul = 0.25}, 5, 1),             // air mass flow
};

constexpr FieldRow kOxygenBefore = fixed(18, u8(27), {.Mul = 0.00443}, 5, 1);

// E2 (code 3): slots 19..35.
constexpr FieldRow kE2[] = {
    fixed(19, u8(28), {}, 5, 0),                       // oxygen correction
    fixed(20, u8(29), {}, 5, 0),                       // additive adaptation
    fixed(21, u8(30), {}, 5, 0),                       // multiplicative adaptation
    fixed(22, u8(31), {.Mul = 100, .Div = 256}, 4, 1), // canister purge rate
    bit(23, 32, 0, kYes, kNo),
    bit(24, 32, 1, kYes, kNo),
    bit(25, 32, 2, kOn, kOff),
    bit(26, 32, 3, kYes, kNo),
    bit(27, 32, 5, kYes, kNo),
    bit(28, 32, 7, kYes, kNo),
    bit(29, 33, 6, kYes, kNo),
    bit(30, 34, 0, kYes, kNo),
    bit(31, 37, 2, kYes, kNo),
    bit(32, 37, 5, kYes, kNo),
    bit(33, 37, 6, kYes, kNo),
    fixed(34, u8(35), {.Mul = 0.00443}, 5, 2), // oxygen sensor after the catalyst
    fixed(35, u8(36), {.Mul = 0.0039}, 5, 2),  // catalyst ageing
};

// E3 (code 4): the numbers of slots 22..57 whose bytes lie side by side (19..21 and 45 are computed below).
constexpr FieldRow kE3[] = {
    integer(22, u8(31), {.Mul = 100, .Div = 256}),           // canister purge rate, whole percent
    fixed(23, u8(35), {.Mul = 0.00443}, 5, 1),               // oxygen sensor after the catalyst
    fixed(24, u8(36), {.Div = 256}, 5, 2),                   // catalyst ageing
    fixed(25, be16(41), {.Mul = 0.1}, 5, 1),                 // operating time
    fixed(26, be16(43), {.Mul = 0.75}, 5, 0),                // dwell
    fixed(27, u8(45), {.Mul = 0.75, .Add = -48}, 5, 1),      // intake air temperature
    fixed(28, u8(46), {.Mul = 0.75, .Add = -48}, 5, 1),      // engine temperature at start
    fixed(29, u8(47), {.Bias = -128, .Mul = 0.04902}, 5, 3), // rough-road signal
    fixed(30, u8(48), {.Mul = 0.05}, 5, 1),                  // calculated load
    fixed(31, u8(49), {.Div = 128}, 5, 2),                   // altitude adaptation
    fixed(32, u8(50), {.Mul = 0.48098}, 5, 1),               // heater shunt before the catalyst
    fixed(33, u8(51), {.Mul = 0.48098}, 5, 1),               // heater shunt after the catalyst
    integer(34, be16(52)),                                   // misfires affecting emissions
    integer(35, be16(54)),                                   // misfires affecting the catalyst
    fixed(36, u8(56), {.Mul = 625, .Div = 256}, 5, 0),       // knock level, cylinders 1..4
    fixed(37, u8(57), {.Mul = 625, .Div = 256}, 5, 0),
    fixed(38, u8(58), {.Mul = 625, .Div = 256}, 5, 0),
    fixed(39, u8(59), {.Mul = 625, .Div = 256}, 5, 0),
    fixed(40, u8(60), {.Mul = -0.75, .Add = 108}, 5, 1), // ignition advance, cylinders 1..4
    fixed(41, u8(61), {.Mul = -0.75, .Add = 108}, 5, 1),
    fixed(42, u8(62), {.Mul = -0.75, .Add = 108}, 5, 1),
    fixed(43, u8(63), {.Mul = -0.75, .Add = 108}, 5, 1),
    fixed(44, be16(64), {.Div = 256, .Add = -128}, 5, 1),      // idle regulator air flow
    fixed(46, u8(68), {.Mul = 0.05}, 5, 1),                    // load limited from above
    fixed(47, be16(69), {.Bias = -65536, .Mul = 0.001}, 5, 1), // transient mixture correction
    fixed(48, u8(72), {.Div = 1.635}, 5, 1),                   // rotation irregularity
    fixed(49, u8(73), {.Div = 1.635}, 5, 1),                   // its threshold
    fixed(50, be16(74), {.Div = 32768}, 5, 3),                 // tooth-wheel adaptation
    fixed(51, be16(76), {.Mul = 0.0000625}, 5, 3),             // injector influence on the adaptation
    fixed(52, u8(78), {.Bias = -128, .Mul = 0.01}, 5, 2),      // feedback delays
    fixed(53, u8(79), {.Bias = -128, .Mul = 0.01}, 5, 2),
    fixed(54, u8(80), {.Bias = -128, .Mul = 0.01}, 5, 2),
    fixed(55, u8(81), {.Mul = -0.01}, 5, 2),
    fixed(56, u8(82), {.Mul = 3}, 5, 0), // oxygen signal period
    fixed(57, u8(83), {}, 5, 0),         // ignition counter
};

// E3 flags, in the order the unit's bytes are read (slots 95 and 76 depend on the page, see below).
// clang-format off
constexpr FieldRow kE3Flags[] = {
    bit(58, 32, 0, kYes, kNo),
    bit(59, 32, 1, kYes, kNo),
    bit(60, 32, 2, kOn, kOff),
    bit(61, 32, 3, kYes, kNo),
    bit(62, 32, 4, kYes, kNo),
    bit(63, 32, 5, kYes, kNo),
    bit(64, 32, 6, kOn, kOff),
    bit(65, 33, 0, kOn, kOff),
    bit(66, 33, 1, kYes, kNo),
    bit(67, 33, 2, kOn, kOff),
    bit(68, 33, 3, kOn, kOff),
    bit(69, 33, 4, kOn, kOff),
    bit(70, 33, 5, kYes, kNo),
    bit(71, 33, 6, kYes, kNo),
    bit(72, 34, 0, kYes, kNo),
    bit(73, 34, 1, kYes, kNo),
    bit(74, 34, 2, kYes, kNo),
    bit(75, 34, 3, kYes, kNo),
    bit(77, 34, 5, kYes, kNo),
    bit(78, 34, 6, kYes, kNo),
    bit(79, 84, 0, kOn, kOff),
    bit(80, 84, 1, kOn, kOff),
    bit(81, 84, 2, kYes, kNo),
    bit(82, 84, 3, kYes, kNo),
    bit(83, 84, 4, kYes, kNo),
    bit(84, 84, 5, kYes, kNo),
    bit(85, 84, 6, kOn, kOff),
    bit(86, 84, 7, kOn, kOff),
    bit(87, 37, 0, kYes, kNo),
    bit(88, 37, 1, kYes, kNo),
    bit(89, 37, 2, kYes, kNo),
    bit(90, 37, 3, kYes, kNo),
    bit(91, 71, 0, kYes, kNo),
    bit(92, 71, 1, kYes, kNo),
    bit(93, 71, 2, kYes, kNo),
    bit(94, 71, 3, kYes, kNo),
};
// clang-format on

// A word whose high and low bytes are not neighbours.
uint32_t word(const AnswerPayload& p, size_t high, size_t low)
{
    return uint32_t{p.byte(high)} << 8 | p.byte(low);
}

void decodeE3(const AnswerPayload& p, int page, EngineData::ValueArray& v)
{
    v[19] = NumberText::fixed(word(p, 28, 38) / 32768.0, 5, 2);
    v[20] = NumberText::fixed((word(p, 29, 39) - 65536.0) * 0.0000625, 5, 2);
    v[21] = NumberText::fixed(word(p, 30, 40) / 32768.0, 5, 2);
    FieldTable::apply(kE3, p, v);
    v[45] = NumberText::fixed(p.be16(66) / 16384, 5, 2); // whole quarters of the word's range
    FieldTable::apply(kE3Flags, p, v);
    const bool full = page == 1;
    v[95] = p.bit(33, 7) ? (full ? kRussia : kRussiaShort) : (full ? kEurope : kEuropeShort);
    v[76] = p.bit(34, 4) ? (full ? kMainFull : kMain) : (full ? kAlternateFull : kAlternate);
}

bool isMP70(int code)
{
    return engineFamily(code) == EngineFamily::MP70;
}

// Memory reads: the scale of each block, by unit (0 = the unit has no such block).
struct MemoryScale
{
    double E2, E3;
};
constexpr MemoryScale kMemoryScales[] = {
    {24.31 / 255, 24.31 / 255}, // on-board voltage
    {5.0 / 256, 5.0 / 256},     // coolant temperature sensor
    {5.0 / 256, 5.0 / 256},     // air-mass sensor
    {5.0 / 256, 5.0 / 256},     // throttle position sensor
    {1.15 / 255, 1.15 / 255},   // oxygen sensor
    {5.0 / 256, 1.15 / 255},    // knock sensor (E2), second oxygen sensor (E3)
    {0, 5.0 / 256},             // knock sensor (E3)
    {0, 5.0 / 256},             // acceleration sensor (E3)
};

constexpr uint8_t kInjectors[] = {0x16, 0x17, 0x34, 0x35};
constexpr uint8_t kSwitchedActuators[] = {0x01, 0x21, 0x03, 0x46, 0x06, 0x23};

bool oneOf(uint8_t id, std::span<const uint8_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void setLabel(std::string& label, const char* text, DecodeEffects& fx)
{
    if (label == text)
        return;
    label = text;
    fx.show(StepActuatorLabels);
}

} // namespace

namespace MP70Decoder {

void decodeLive(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    const int code = ctx.UnitCode;
    if (!isMP70(code))
        return;
    auto& v = data.ValueText;
    FieldTable::apply(kCommon, p, v);
    v[36] = v[96] = CylinderFilling::fromKgPerHour(p.byte(26) * 0.25, p.byte(17) * 40.0);
    FieldTable::apply({&kOxygenBefore, 1}, p, v);
    const bool e3 = code == ucBoschMP70E3;
    if (e3)
        decodeE3(p, ctx.page(), v);
    else
        FieldTable::apply(kE2, p, v);
    const std::string& idleFlag = v[e3 ? 59 : 24];
    finishLiveRecord(data, fx, EngineConditions::fromSpeed(v[9], idleFlag == kYes));
}

void decodeMemoryRead(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects&)
{
    const int block = ctx.MemoryBlock;
    if (!isMP70(ctx.UnitCode) || block < 1 || block > static_cast<int>(std::size(kMemoryScales)))
        return;
    const MemoryScale& s = kMemoryScales[static_cast<size_t>(block - 1)];
    const double scale = ctx.UnitCode == ucBoschMP70E3 ? s.E3 : s.E2;
    if (scale == 0)
        return;
    data.AdcText[static_cast<size_t>(block - 1)] = NumberText::fixed(p.byte(1) * scale, 5, 3);
}

void decodeRoutine(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    if (!isMP70(ctx.UnitCode))
        return;
    const int page = ctx.page();
    std::string& label = page == 1 ? data.Label4 : data.Label3;
    if (p.sid() == 0x72) {
        setLabel(label, enginetexts::kHandBack, fx);
        return;
    }
    if (p.sid() != 0x71 || (page != 0 && page != 1))
        return;
    const uint8_t id = page == 1 ? ctx.SelectedActuatorG : ctx.SelectedActuator;
    if (oneOf(id, kInjectors))
        setLabel(label, decodetexts::kSwitchedOff, fx);
    else if (oneOf(id, kSwitchedActuators))
        setLabel(label, decodetexts::kSwitchedOn, fx);
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveMP70, decodeLive);
    dispatch.setDecoder(AnswerDispatch::RowMemoryRead, decodeMemoryRead);
    dispatch.setDecoder(AnswerDispatch::RowRoutineStartMP70, decodeRoutine);
    dispatch.setDecoder(AnswerDispatch::RowRoutineStopMP70, decodeRoutine);
}

} // namespace MP70Decoder
