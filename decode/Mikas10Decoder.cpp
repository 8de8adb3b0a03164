#include "decode/Mikas10Decoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

constexpr FieldScale kVolts = {.Mul = 1.25, .Div = 256};
constexpr FieldScale kPercentOfByte = {.Mul = 100, .Div = 255};

constexpr int kSpeedSlot = 19;
constexpr int kIdleFlagSlot = 1;

// 61 01, the same for the three codes up to byte 37: nineteen flags, then the engine values.
constexpr FieldRow kMainCommon[] = {
    bit(0, 14, 0, kYes, kNo),
    bit(1, 14, 1, kYes, kNo),
    bit(2, 14, 2, kYes, kNo),
    bit(3, 14, 3, kYes, kNo),
    bit(4, 14, 4, kYes, kNo),
    bit(5, 14, 7, kYes, kNo),
    bit(6, 15, 0, kYes, kNo),
    bit(7, 15, 1, kYes, kNo),
    bit(8, 15, 2, kYes, kNo),
    bit(9, 15, 3, kYes, kNo),
    bit(10, 15, 6, kYes, kNo),
    bit(11, 16, 0, kYes, kNo),
    bit(12, 16, 1, kYes, kNo),
    bit(13, 16, 2, kYes, kNo),
    bit(14, 16, 3, kYes, kNo),
    bit(15, 16, 4, kYes, kNo),
    bit(16, 16, 5, kYes, kNo),
    bit(17, 16, 6, kYes, kNo),
    bit(18, 16, 7, kYes, kNo),
    fixed(19, be16(18), {}, 5, 0),            // engine speed
    fixed(20, be16(20), {.Mul = 0.1}, 5, 1),  // throttle position (unsigned)
    fixed(21, sbe16(22), {.Mul = 0.1}, 5, 1), // ignition advance
    fixed(22, be16(24), {.Mul = 0.01}, 5, 2), // injection pulse width
    fixed(23, be16(26), {.Mul = 0.1}, 5, 0),  // mass air flow
    fixed(24, be16(28), {}, 5, 0),            // pressure
    fixed(25, u8(30), {.Add = -40}, 5, 0),    // coolant temperature
    fixed(26, u8(31), {.Add = -40}, 5, 0),    // air temperature
    fixed(27, be16(32), {.Mul = 0.01}, 5, 1), // fuel per hour
    fixed(28, be16(34), {.Mul = 0.1}, 5, 1),  // fuel per distance
    fixed(29, u8(36), {}, 5, 0),              // vehicle speed
    fixed(30, u8(37), {.Mul = 0.1}, 5, 1),    // supply voltage
};

// The rest of 61 01 for the Mikas 7.6.
constexpr FieldRow kMain44[] = {
    fixed(31, u8(38), {}, 5, 0),             // idle air regulator position
    fixed(32, be16(39), {}, 5, 0),           // desired idle speed
    fixed(33, be16(41), kVolts, 5, 2),       // oxygen sensor voltage
    fixed(34, be16(43), {.Mul = 0.1}, 5, 1), // coil charge time
    fixed(35, be16(45), {}, 5, 0),
    fixed(36, be16(47), {}, 5, 0), // fuel corrections at idle
    fixed(37, be16(49), {}, 5, 0),
    fixed(38, be16(51), {}, 5, 0), // fuel corrections
};

// The rest of 61 01 for the Mikas 10.3.
constexpr FieldRow kMain29And43[] = {
    fixed(31, be16(38), {}, 5, 0),         // idle air regulator position
    fixed(32, be16(40), kVolts, 5, 2),     // oxygen sensor voltage
    fixed(33, u8(42), {.Mul = 0.1}, 5, 2), // coil charge time
};

// 61 E0 of the Mikas 7.6.
constexpr FieldRow kSecond44[] = {
    fixed(39, be16(18), {.Mul = 0.0001}, 5, 2), // fuel correction by the oxygen sensor
    fixed(40, be16(32), {}, 5, 0),              // desired idle regulator position
    fixed(41, be16(34), {.Mul = 0.0001}, 5, 2), // mean fuel correction by the oxygen sensor
    fixed(42, be16(46), kVolts, 5, 1),          // knock sensor voltage
    fixed(43, u8(51), {}, 5, 0),                // idle regulator adaptation
    fixed(44, be16(53), {}, 5, 0),              // irregularity factor of cylinder 1
};

// 61 E0 of the Mikas 10.3.
constexpr FieldRow kSecond29And43[] = {
    fixed(34, be16(18), {.Mul = 0.0001}, 5, 2), // fuel correction by the oxygen sensor
    fixed(35, be16(32), {}, 5, 0),              // desired idle regulator position
    fixed(36, be16(34), {.Mul = 0.0001}, 5, 2), // mean fuel correction by the oxygen sensor
    fixed(37, be16(38), {.Mul = 0.1}, 5, 1),    // knock timing correction
    fixed(38, u8(42), {.Mul = 0.1}, 5, 1),
    fixed(39, u8(43), {.Mul = 0.1}, 5, 1), // adaptive knock
    fixed(40, u8(44), {.Mul = 0.1}, 5, 1),
    fixed(41, u8(45), {.Mul = 0.1}, 5, 1), // corrections 1..4
    fixed(42, be16(46), kVolts, 5, 1),     // knock sensor voltage
    fixed(43, be16(48), {}, 5, 0),         // desired idle speed
};

// 61 F0, upper grid of the extra page: irregularity, knock, lambda, fuel delivery values.
constexpr FieldRow kUpperGrid[] = {
    fixed(0, sbe16(2), {}, 5, 0),
    fixed(1, sbe16(4), {}, 5, 0),
    fixed(2, sbe16(6), {}, 5, 0),
    fixed(3, sbe16(8), {}, 5, 0),
    fixed(4, sbe16(10), {}, 5, 0),
    fixed(5, be16(12), {.Mul = 0.1}, 5, 1),
    fixed(6, u8(14), {}, 5, 0),
    fixed(7, be16(15), {}, 5, 0),
    fixed(8, be16(17), {}, 5, 0),
    fixed(9, be16(19), kVolts, 5, 2),
    fixed(10, sbe16(21), {.Mul = 0.01}, 5, 2),
    fixed(11, sbe16(23), {.Mul = 0.01}, 5, 2),
    fixed(12, sbe16(25), {.Mul = 0.01}, 5, 2),
    fixed(13, u8(27), {}, 5, 0),
    fixed(14, sbe16(28), {}, 5, 0),
    fixed(15, sbe16(30), {.Mul = 0.1}, 5, 1),
    fixed(16, be16(32), {}, 5, 0),
    fixed(17, sbe16(34), {.Mul = 0.01}, 5, 2),
    fixed(18, sbe16(36), kVolts, 5, 2),
    fixed(19, sbe16(38), kVolts, 5, 2),
    fixed(20, be16(40), {.Mul = 0.01}, 5, 2),
    fixed(21, be16(42), {.Mul = 0.01}, 5, 2),
    fixed(22, sbe16(44), {}, 5, 0),
    fixed(23, sbe16(46), {}, 5, 0),
    fixed(24, be16(48), {}, 5, 0),
    fixed(25, sbe16(50), {}, 5, 0),
    fixed(26, be16(52), {}, 5, 0),
    fixed(27, u8(54), {}, 5, 0),
    fixed(28, be16(55), {}, 5, 0),
    fixed(29, be16(57), {}, 5, 0),
    fixed(30, be16(59), {}, 5, 0),
    fixed(31, sbe16(61), {}, 5, 0),
    fixed(32, be16(63), {}, 5, 0),
    fixed(33, be16(65), {.Mul = 0.0001}, 5, 3),
    fixed(34, be16(67), {.Mul = 0.1}, 5, 1),
};

// 61 F0, lower grid: misfire counts, valve, throttle-actuator and sensor-voltage values.
constexpr FieldRow kLowerGrid[] = {
    fixed(0, u8(69), {}, 5, 0),
    fixed(1, u8(70), {}, 5, 0),
    fixed(2, u8(71), {}, 5, 0),
    fixed(3, u8(72), {}, 5, 0),
    fixed(4, sbe16(73), {.Mul = 0.1}, 5, 1),
    fixed(5, u8(75), kPercentOfByte, 5, 1),
    fixed(6, u8(76), kPercentOfByte, 5, 1),
    fixed(7, u8(77), {.Mul = 0.1}, 5, 1),
    fixed(8, be16(78), {.Mul = 0.01}, 5, 2),
    fixed(9, be16(80), {.Mul = 0.1}, 5, 1),
    fixed(10, be16(82), {.Mul = 0.1}, 5, 1),
    fixed(11, be16(84), {.Mul = 0.1}, 5, 1),
    fixed(12, sbe16(86), {.Mul = 0.1}, 5, 1),
    fixed(13, sbe16(88), {.Mul = 0.1}, 5, 1),
    fixed(14, sbe16(90), {.Mul = 0.1}, 5, 1),
    fixed(15, be16(92), {.Mul = 0.01}, 5, 2),
    fixed(16, sbe16(94), {.Mul = -0.1}, 5, 1),
    fixed(17, sbe16(96), {.Mul = 0.1}, 5, 1),
    bit(18, 98, 0, kYes, kNo),
    fixed(19, sbe16(99), {.Mul = 0.1}, 5, 1),
    fixed(20, be16(101), kVolts, 5, 2),
    fixed(21, sbe16(103), {.Mul = 0.1}, 5, 1),
    fixed(22, be16(105), kVolts, 5, 2),
    fixed(23, be16(107), kVolts, 5, 2),
    fixed(24, be16(109), kVolts, 5, 2),
    fixed(25, be16(111), kVolts, 5, 2),
    fixed(26, be16(113), kVolts, 5, 2),
    fixed(27, be16(115), kVolts, 5, 2),
    fixed(28, be16(117), kVolts, 5, 2),
    fixed(29, be16(119), kVolts, 5, 2),
    fixed(30, be16(121), kVolts, 5, 2),
    fixed(31, be16(123), kVolts, 5, 2),
    fixed(32, be16(125), kVolts, 5, 2),
};

} // namespace

namespace Mikas10Decoder {

void decodeMain(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects)
{
    const bool mikas76 = ctx.UnitCode == ucMikas76;
    auto& v = data.ValueText;
    FieldTable::apply(kMainCommon, p, v);
    v[mikas76 ? 45 : 44] = CylinderFilling::text(p.be16(26), p.be16(18));
    FieldTable::apply(mikas76 ? std::span<const FieldRow>(kMain44) : std::span<const FieldRow>(kMain29And43),
                      p, v);
    finishLiveRecord(data, effects, EngineConditions::fromSpeed(v[kSpeedSlot], v[kIdleFlagSlot] == kYes));
}

void decodeSecond(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects&)
{
    if (ctx.UnitCode == ucMikas76)
        FieldTable::apply(kSecond44, p, data.ValueText);
    else
        FieldTable::apply(kSecond29And43, p, data.ValueText);
}

void decodeExtra(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects&)
{
    FieldTable::apply(kUpperGrid, p, data.MisfireText);
    FieldTable::apply(kLowerGrid, p, data.KnockText);
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveMikas10, decodeMain);
    dispatch.setDecoder(AnswerDispatch::RowLiveMikas10Extra, decodeSecond);
    dispatch.setDecoder(AnswerDispatch::RowMisfireKnockMikas10, decodeExtra);
}

} // namespace Mikas10Decoder
