#include "decode/ME1797Decoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// Live data 61 01, all words high byte first.
constexpr FieldRow kLive[] = {
    integer(0, u8(2)),                                      // stored trouble codes
    fixed(1, u8(3), {.Mul = 0.1}, 5, 2),                    // battery voltage
    fixed(2, be16(4), {.Mul = 0.75, .Add = -48}, 5, 1),     // coolant temperature
    fixed(3, be16(6), {.Mul = 0.25}, 5, 0),                 // engine speed
    fixed(4, u8(8), {.Mul = 1.25}, 4, 1),                   // vehicle speed
    fixed(5, s8(9), {.Mul = 0.75}, 5, 1),                   // ignition advance
    fixed(6, be16(10), {.Mul = 0.634 * 0.01}, 5, 2),        // injection pulse width
    fixed(7, be16(12), {.Mul = 100, .Div = 4096}, 5, 1),    // throttle position
    fixed(8, be16(14), {.Mul = 100, .Div = 65536}, 5, 1),   // accelerator pedal position
    fixed(9, be16(16), {.Mul = 0.75, .Div = 32}, 5, 1),     // relative air filling
    fixed(10, be16(18), {.Mul = 0.1}, 5, 1),                // air mass flow
    fixed(11, u8(20), {.Div = 256, .Add = 0.5}, 5, 2),      // desired lambda
    fixed(12, u8(21), {.Mul = 0.5 * 0.01}, 5, 2),           // oxygen sensor 1 voltage
    fixed(13, u8(22), {.Mul = 0.5 * 0.01}, 5, 2),           // oxygen sensor 1 signal period
    fixed(14, u8(23), {.Mul = 0.5 * 0.01}, 5, 2),           // oxygen sensor 2 voltage
    fixed(15, be16(24), {.Div = 32768}, 5, 2),              // injection time correction
    fixed(16, u8(26), {.Div = 64}, 5, 2),                   // altitude correction
    fixed(17, sbe16(27), {.Mul = 0.04 * 0.01}, 5, 2),       // adapted air bypass
    fixed(18, be16(29), {.Div = 32768}, 5, 2),              // multiplicative mixture adaptation
    fixed(19, s8(31), {.Div = 4096}, 5, 3),                 // lambda control, integral part
    fixed(20, u8(32), {.Div = 256}, 5, 2),                  // catalyst ageing
    fixed(21, be16(33), {.Mul = 0.00215}, 5, 2),            // fuel consumption
    fixed(22, u8(35), {.Mul = 0.75, .Add = -48}, 5, 1),     // intake air temperature
    fixed(23, be16(36), {.Mul = 100, .Div = 65536}, 5, 2),  // canister purge ratio
    fixed(24, sbe16(38), {.Div = 16384}, 5, 2),             // fuel in the canister
    fixed(25, s8(40), {.Mul = 0.75}, 5, 1),                 // retard on knock
    integer(26, u8(41), {.Mul = 10}),                       // desired idle speed
    fixed(27, sbe16(42), {.Mul = 100, .Div = 32768}, 5, 2), // torque difference
    fixed(28, be16(44), {.Mul = 0.1}, 5, 1),                // normal throttle leakage
    fixed(29, sbe16(46), {.Mul = 100, .Div = 32768}, 5, 2), // idle torque, integral part
    fixed(30, sbe16(48), {.Mul = 100, .Div = 32768}, 5, 2), // idle torque, PD part
    fixed(31, u8(50), {.Mul = 0.75, .Add = -48}, 5, 1),     // coolant temperature at start
    bit(32, 51, 0, kYes, kNo),
    bit(33, 51, 2, kYes, kNo),
    bit(34, 51, 5, kYes, kNo),
    bit(35, 51, 6, kYes, kNo),
    bit(36, 52, 0, kYes, kNo),
    bit(37, 52, 1, kYes, kNo),
    bit(38, 52, 2, kYes, kNo),
    bit(39, 52, 3, kYes, kNo),
    bit(40, 52, 4, kYes, kNo),
    bit(41, 52, 5, kYes, kNo),
    bit(42, 53, 0, kYes, kNo),
    bit(43, 53, 1, kYes, kNo),
    bit(44, 53, 2, kYes, kNo),
    bit(45, 53, 3, kYes, kNo),
    bit(46, 53, 4, kYes, kNo),
    bit(47, 53, 5, kYes, kNo),
    bit(48, 53, 6, kYes, kNo),
    bit(49, 53, 7, kYes, kNo),
    bit(50, 54, 0, kYes, kNo),
    bit(51, 54, 1, kYes, kNo),
    bit(52, 54, 2, kYes, kNo),
    bit(53, 54, 3, kYes, kNo),
    bit(54, 54, 4, kYes, kNo),
    bit(55, 54, 5, kYes, kNo),
    bit(56, 54, 6, kYes, kNo),
    bit(57, 54, 7, kYes, kNo),
    bit(58, 55, 0, kYes, kNo),
    bit(59, 55, 1, kYes, kNo),
    bit(60, 55, 2, kYes, kNo),
    bit(61, 55, 3, kYes, kNo),
    bit(62, 55, 4, kYes, kNo),
    bit(63, 55, 6, kYes, kNo),
    bit(64, 55, 7, kYes, kNo),
    hex(66, be16(58)),                     // ROM checksum, byte 58 first
    fixed(65, be16(56), {.Mul = 6}, 5, 0), // operating time, min
};

constexpr FieldLayout sbe32(uint16_t at)
{
    return {at, 4, true, true};
}
constexpr FieldScale kDamper{.Mul = 3.3527102e-7, .Add = -2.8125};

// Misfire data 61 02; bytes 2..17 carry nothing shown.
// clang-format off
constexpr FieldRow kMisfire[] = {
    // damper adaptation, ranges 1..4
    fixed(0, sbe32(18), kDamper, 6, 4),
    fixed(1, sbe32(22), kDamper, 6, 4),
    fixed(2, sbe32(26), kDamper, 6, 4),
    fixed(3, sbe32(30), kDamper, 6, 4),
    // misfires, cylinders 1..4
    fixed(4, be16(34), {}, 5, 0),
    fixed(5, be16(36), {}, 5, 0),
    fixed(6, be16(38), {}, 5, 0),
    fixed(7, be16(40), {}, 5, 0),
    fixed(8, be16(42), {}, 5, 0), // misfires in all
    bit(9, 44, 0, kYes, kNo),
    bit(10, 44, 1, kYes, kNo),
    bit(11, 44, 2, kYes, kNo), // recognition inhibited
    bit(12, 44, 3, kYes, kNo),
    bit(13, 44, 4, kYes, kNo),
    bit(14, 44, 5, kYes, kNo),
    bit(15, 44, 6, kYes, kNo),
    bit(16, 45, 0, kYes, kNo),
    bit(17, 45, 1, kYes, kNo),
    bit(18, 45, 2, kYes, kNo), // learning completed
    bit(19, 45, 3, kYes, kNo),
    fixed(20, be16(46), {}, 5, 0),
    fixed(21, be16(48), {}, 5, 0), // misfires this trip
    fixed(22, be16(50), {}, 5, 0),
    fixed(23, be16(52), {}, 5, 0),
};
// clang-format on

// Knock data 61 07; bytes 2..17 carry nothing shown. The level divides by 65535 where the GAZ unit's by
// 65536.
constexpr FieldScale kKnockLevel{.Mul = 5, .Div = 65535};
constexpr FieldScale kDegrees{.Mul = 0.75};
// clang-format off
constexpr FieldRow kKnock[] = {
    // knock control level
    fixed(0, be16(18), kKnockLevel, 5, 3),
    fixed(1, be16(20), kKnockLevel, 5, 3),
    fixed(2, be16(22), kKnockLevel, 5, 3),
    fixed(3, be16(24), kKnockLevel, 5, 3),
    // retard, cylinders 1..4
    fixed(4, u8(26), kDegrees, 5, 2),
    fixed(5, u8(27), kDegrees, 5, 2),
    fixed(6, u8(28), kDegrees, 5, 2),
    fixed(7, u8(29), kDegrees, 5, 2),
    fixed(8, u8(30), kDegrees, 5, 2), // base advance
    fixed(9, u8(31), kDegrees, 5, 2), // maximum delay
};
// clang-format on

} // namespace

namespace ME1797Decoder {

void decodeLiveRecord(std::span<const FieldRow> table, const LiveExtras& extras, const AnswerPayload& p,
                      EngineData& data, DecodeEffects& effects)
{
    auto& v = data.ValueText;
    FieldTable::apply(table, p, v);
    v[extras.FillingSlot] = CylinderFilling::text(p.be16(extras.AirFlowAt), p.be16(extras.SpeedAt) * 0.25);
    finishLiveRecord(data, effects,
                     EngineConditions::fromSpeed(v[extras.SpeedSlot], v[extras.IdleSlot] == kYes));
}

void decodeLive(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects& effects)
{
    decodeLiveRecord(kLive,
                     {.FillingSlot = 67, .AirFlowAt = 18, .SpeedAt = 6, .SpeedSlot = 3, .IdleSlot = 50}, p,
                     data, effects);
}

void decodeMisfire(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects&)
{
    FieldTable::apply(kMisfire, p, data.MisfireText);
}

void decodeKnock(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects&)
{
    FieldTable::apply(kKnock, p, data.KnockText);
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveME1797, decodeLive);
    dispatch.setDecoder(AnswerDispatch::RowMisfireME1797, decodeMisfire);
    dispatch.setDecoder(AnswerDispatch::RowKnockME1797, decodeKnock);
}

} // namespace ME1797Decoder
