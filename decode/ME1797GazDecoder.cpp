#include "decode/ME1797GazDecoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/ME1797Decoder.h"

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

constexpr FieldScale kTemperature{.Mul = 0.75, .Add = -48};
constexpr FieldScale kDegrees{.Mul = 0.75};
constexpr FieldScale kPercentOf256{.Mul = 100, .Div = 256};

// Value texts; all words high byte first. The idle control error is read unsigned, as the unit sends it.
constexpr FieldRow kLive[] = {
    fixed(0, be16(2), {.Mul = 0.25}, 5, 0), // engine speed
    fixed(1, be16(4), {.Mul = 0.25}, 5, 0), // desired idle speed
    fixed(2, be16(6), {.Mul = 0.25}, 5, 0), // idle speed control error
    fixed(3, be16(8), kTemperature, 5, 1),  // coolant temperature
    fixed(4, u8(10), kTemperature, 5, 1),   // engine temperature at start
    fixed(5, u8(11), kTemperature, 5, 1),   // intake air temperature
    fixed(6, u8(12), {.Div = 64}, 5, 2),    // altitude correction
    fixed(7, s8(13), kDegrees, 5, 1),       // ignition advance, cylinders 1, 3, 4, 2
    fixed(8, s8(14), kDegrees, 5, 1),
    fixed(9, s8(15), kDegrees, 5, 1),
    fixed(10, s8(16), kDegrees, 5, 1),
    fixed(11, be16(17), {.Mul = 0.001}, 5, 2),              // coil charge time
    fixed(12, be16(19), {.Mul = 0.1}, 5, 0),                // mass air flow
    fixed(13, be16(21), {.Mul = 0.1}, 5, 0),                // throttle leakage
    fixed(14, be16(23), kPercentOf256, 5, 0),               // accelerator pedal
    fixed(15, be16(25), {.Div = 41}, 5, 2),                 // throttle opening
    fixed(16, be16(27), {.Mul = 0.0064}, 5, 2),             // injection time
    fixed(17, be16(29), {.Mul = 3, .Div = 128}, 5, 1),      // cylinder air charge
    fixed(18, be16(31), {.Mul = 3, .Div = 64}, 5, 1),       // cylinder fuel charge
    fixed(19, be16(33), {.Mul = 3, .Div = 128}, 5, 1),      // minimum air charge at idle
    fixed(20, sbe16(35), {.Mul = 100, .Div = 32768}, 5, 1), // torque
    fixed(21, be16(37), {.Div = 32768}, 5, 1),              // controlled mixture
    fixed(22, u8(39), {.Mul = 0.01}, 5, 2),                 // oxygen sensor 1 fall time
    fixed(23, u8(40), {.Mul = 0.01}, 5, 2),                 // oxygen sensor 1 rise time
    fixed(24, u8(41), {.Div = 256, .Add = 0.5}, 5, 2),      // desired mixture
    fixed(25, be16(42), {.Div = 32768}, 5, 1),              // mixture correction by oxygen sensor 1
    fixed(26, u8(44), {.Mul = 0.01}, 5, 2),                 // oxygen sensor 1 heating time
    fixed(27, u8(45), {.Mul = 0.01}, 5, 2),                 // oxygen sensor 2 heating time
    fixed(28, be16(46), {.Mul = 0.0015625}, 5, 1),          // canister purge factor
    bit(29, 48, 0, kYes, kNo),
    bit(30, 48, 1, kYes, kNo),
    bit(31, 48, 2, kYes, kNo),
    bit(32, 48, 3, kYes, kNo),
    bit(33, 48, 4, kYes, kNo),
    bit(34, 48, 5, kYes, kNo),
    bit(35, 48, 6, kYes, kNo),
    bit(36, 48, 7, kYes, kNo),
    fixed(37, u8(49), {.Mul = 0.1}, 5, 1), // supply voltage
    bit(38, 65, 0, kYes, kNo),
    bit(39, 65, 1, kYes, kNo),
    bit(40, 65, 2, kYes, kNo),
    bit(41, 65, 3, kYes, kNo),
    bit(42, 65, 4, kYes, kNo),
    bit(43, 65, 5, kYes, kNo),
    fixed(44, s8(86), kDegrees, 5, 1), // ignition correction, cylinders 1, 3, 4, 2
    fixed(45, s8(87), kDegrees, 5, 1),
    fixed(46, s8(88), kDegrees, 5, 1),
    fixed(47, s8(89), kDegrees, 5, 1),
    integer(48, u8(106)), // catalyst damage
    bit(49, 107, 0, kYes, kNo),
    bit(50, 107, 1, kYes, kNo),
    bit(51, 107, 2, kYes, kNo),
    bit(52, 107, 3, kYes, kNo),
    bit(53, 107, 4, kYes, kNo),
    bit(54, 107, 5, kYes, kNo),
    bit(55, 107, 7, kYes, kNo),
    fixed(56, be16(108), {.Div = 128}, 5, 0),     // vehicle speed
    fixed(57, be16(110), {.Mul = 0.00215}, 5, 2), // fuel consumption
    fixed(58, u8(112), kPercentOf256, 5, 0),      // misfire rate, cylinders 1, 3, 4, 2
    fixed(59, u8(113), kPercentOf256, 5, 0),
    fixed(60, u8(114), kPercentOf256, 5, 0),
    fixed(61, u8(115), kPercentOf256, 5, 0),
    bit(62, 116, 0, kYes, kNo),
    bit(63, 116, 1, kYes, kNo),
    bit(64, 116, 2, kYes, kNo),
    bit(65, 116, 3, kYes, kNo),
    bit(66, 116, 4, kYes, kNo),
    bit(67, 116, 5, kYes, kNo),
    bit(68, 116, 6, kYes, kNo),
    bit(69, 116, 7, kYes, kNo),
};

constexpr FieldScale kSensorVolts{.Mul = 0.003227};

// ADC texts.
constexpr FieldRow kAdc[] = {
    fixed(0, u8(49), {.Mul = 0.1}, 5, 2),                // supply voltage
    fixed(1, be16(50), {.Mul = 1.25, .Div = 256}, 5, 3), // air flow sensor
    fixed(2, be16(52), kSensorVolts, 5, 3),              // pedal sensors 1, 2
    fixed(3, be16(54), kSensorVolts, 5, 3),
    fixed(4, be16(56), kSensorVolts, 5, 3), // throttle sensors 1, 2
    fixed(5, be16(58), kSensorVolts, 5, 3),
    fixed(6, u8(60), {.Mul = 0.005}, 5, 3), // oxygen sensors 1, 2
    fixed(7, u8(61), {.Mul = 0.005}, 5, 3),
    fixed(8, u8(62), {.Div = 256}, 5, 3),   // mean oxygen sensor 2 signal
    fixed(9, u8(63), {.Mul = 0.01}, 5, 3),  // oxygen sensor 1 period
    fixed(10, u8(64), {.Div = 4100}, 5, 4), // oxygen sensor 2 change
};

// Misfire counters, cylinders 1, 3, 4, 2 each: emission-relevant, catalyst-relevant, all.
// clang-format off
constexpr FieldRow kMisfire[] = {
    fixed(0, be16(66), {}, 5, 0),
    fixed(1, be16(68), {}, 5, 0),
    fixed(2, be16(70), {}, 5, 0),
    fixed(3, be16(72), {}, 5, 0),
    fixed(4, u8(74), {}, 5, 0),
    fixed(5, u8(75), {}, 5, 0),
    fixed(6, u8(76), {}, 5, 0),
    fixed(7, u8(77), {}, 5, 0),
    fixed(8, be16(78), {}, 5, 0),
    fixed(9, be16(80), {}, 5, 0),
    fixed(10, be16(82), {}, 5, 0),
    fixed(11, be16(84), {}, 5, 0),
};
// clang-format on

constexpr FieldScale kKnockVolts{.Mul = 5, .Div = 65536};

// Knock texts, cylinders 1, 3, 4, 2 each: ignition correction, normalised level, integrated sensor signal.
// clang-format off
constexpr FieldRow kKnock[] = {
    fixed(0, s8(86), kDegrees, 5, 1),
    fixed(1, s8(87), kDegrees, 5, 1),
    fixed(2, s8(88), kDegrees, 5, 1),
    fixed(3, s8(89), kDegrees, 5, 1),
    fixed(4, be16(90), kKnockVolts, 5, 2),
    fixed(5, be16(92), kKnockVolts, 5, 2),
    fixed(6, be16(94), kKnockVolts, 5, 2),
    fixed(7, be16(96), kKnockVolts, 5, 2),
    fixed(8, be16(98), kKnockVolts, 5, 2),
    fixed(9, be16(100), kKnockVolts, 5, 2),
    fixed(10, be16(102), kKnockVolts, 5, 2),
    fixed(11, be16(104), kKnockVolts, 5, 2),
};
// clang-format on

} // namespace

namespace ME1797GazDecoder {

void decodeLive(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects& effects)
{
    ME1797Decoder::decodeLiveRecord(
        kLive, {.FillingSlot = 70, .AirFlowAt = 19, .SpeedAt = 2, .SpeedSlot = 0, .IdleSlot = 52}, p, data,
        effects);
}

void decodeAdc(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects&)
{
    FieldTable::apply(kAdc, p, data.AdcText);
}

void decodeMisfireKnock(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects&)
{
    FieldTable::apply(kMisfire, p, data.MisfireText);
    FieldTable::apply(kKnock, p, data.KnockText);
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveME1797Gaz, decodeLive);
    dispatch.setDecoder(AnswerDispatch::RowAdcGaz, decodeAdc);
    dispatch.setDecoder(AnswerDispatch::RowMisfireKnockGaz, decodeMisfireKnock);
}

} // namespace ME1797GazDecoder
