#include "decode/Mikas11Decoder.h"

#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/CylinderFilling.h"
#include "decode/EngineConditions.h"

namespace {

using namespace field;
using namespace decodetexts;

constexpr std::string_view kRunning = "---";

// Words are sent low byte first. Slots 0 to 33 of every code.
constexpr FieldRow kMainRecord[] = {
    fixed(0, le16(2), {.Mul = 0.5}, 5, 0),     // crankshaft speed, rpm
    fixed(1, le16(4), {.Div = 128}, 5, 1),     // coolant temperature
    fixed(2, le16(6), {.Div = 128}, 5, 1),     // intake air temperature
    fixed(3, le16(8), {.Div = 128}, 5, 0),     // throttle position, %
    fixed(4, le16(10), {.Div = 1024}, 5, 2),   // desired mixture
    fixed(5, le16(12), {.Div = 16}, 5, 1),     // resulting cylinder charge for the fuel calculation
    fixed(6, le16(14), {.Div = 16}, 5, 1),     // cylinder charge from throttle and idle-valve flow
    fixed(7, le16(16), {.Div = 128}, 5, 1),    // fuel per cycle delivered by the injector
    fixed(8, le16(18), {.Mul = 0.005}, 5, 1),  // injector opening time, ms
    fixed(9, le16(20), {.Div = 256}, 5, 1),    // fuel consumption, l/h
    fixed(10, le16(22), {.Div = 16}, 5, 1),    // air flow, kg/h
    fixed(11, le16(24), {.Div = 8192}, 5, 3),  // barometric correction factor
    fixed(12, le16(26), {.Div = 128}, 5, 0),   // idle air valve position, %
    fixed(13, le16(28), {.Div = 128}, 5, 0),   // canister purge valve duty, %
    bit(14, 30, 0, kYes, kNo),                 // cooling fan 1
    bit(15, 31, 0, kYes, kNo),                 // fuel pump relay
    bit(16, 32, 0, kYes, kNo),                 // main relay
    bit(17, 33, 0, kYes, kNo),                 // malfunction lamp
    bit(18, 34, 0, kYes, kNo),                 // air-conditioning relay
    fixed(19, le16(35), {.Div = 16}, 5, 2),    // upstream oxygen sensor heater power, W
    fixed(20, le16(37), {.Mul = 0.5}, 5, 0),   // idle speed set point, rpm
    fixed(21, sle16(39), {.Div = 16}, 5, 1),   // adapted throttle body leakage, kg/h
    integer(22, le16(41)),                     // vehicle speed, km/h
    bit(23, 43, 0, kYes, kNo),                 // lambda control by the first sensor
    fixed(24, le16(44), {.Div = 1024}, 5, 3),  // lambda correction factor
    fixed(25, le16(46), {.Div = 8192}, 5, 3),  // additive leakage correction
    fixed(26, sle16(48), {.Div = 8192}, 5, 3), // injector flow correction
    fixed(27, sle16(50), {.Div = 8192}, 5, 3), // cylinder charge correction during purge
    bit(28, 52, 0, kStop, kRunning),           // engine mode
    general(29, sle16(53), {.Mul = 0.75}, 5),  // ignition advance before knock correction
    fixed(30, sle16(55), {.Mul = 0.75}, 5, 1), // ignition advance correction by idle control
    bit(31, 57, 0, kYes, kNo),                 // knock cycles registered
    bit(32, 58, 0, kYes, kNo),                 // EOBD driving cycle
    bit(33, 59, 0, kYes, kNo),                 // EOBD warm-up cycle
};

// Additional record, every code that sends it; bytes 14 on belong to the electric throttle units only.
constexpr FieldRow kExtraRecord[] = {
    bit(34, 2, 0, kYes, kNo),                          // air-conditioning request
    bit(35, 2, 2, kYes, kNo),                          // brake pedal switch 1
    bit(36, 2, 3, kYes, kNo),                          // brake pedal switch 2
    bit(37, 2, 4, kYes, kNo),                          // clutch pedal switch
    bit(38, 3, 0, kYes, kNo),                          // lambda control by the second sensor
    fixed(39, le16(4), {.Div = 1024}, 5, 2),           // lambda correction factor of the second sensor
    fixed(40, le16(6), {.Mul = 5, .Div = 1024}, 5, 1), // excess factor of the sensor's base period
    fixed(41, le16(8), {.Mul = 5, .Div = 1024}, 5, 1), // excess factor of the base switching time
    fixed(42, le16(10), {.Mul = 10}, 5, 0),            // filtered lambda control period, ms
    fixed(43, le16(12), {.Div = 8192}, 5, 2),          // catalyst degradation parameter
};

constexpr FieldRow kThrottleRecord[] = {
    fixed(44, le16(14), {.Div = 64}, 5, 2), // indicated torque set point
    fixed(45, le16(16), {.Div = 64}, 5, 1), // minimum indicated torque
    fixed(46, le16(18), {.Div = 64}, 5, 1), // indicated torque
    fixed(47, le16(20), {.Div = 16}, 5, 2), // engine loss torque
    fixed(48, le16(22), {.Div = 16}, 5, 0), // cylinder charge set point
    bit(49, 24, 0, kYes, kNo),              // initial throttle adaptation done
    integer(50, u8(25)),                    // monitoring fault codes 1 to 3
    integer(51, u8(26)),
    integer(52, u8(27)),
    bit(53, 28, 0, kYes, kNo), // speed limited, maximum torque
    bit(54, 28, 1, kYes, kNo), // limited by idle speed control
    bit(55, 28, 2, kYes, kNo), // electric throttle switched off
    bit(56, 28, 3, kYes, kNo), // engine operation inhibited
    bit(57, 28, 4, kYes, kNo), // controller reset
    integer(58, u8(29)),       // permanent monitoring fault code
};

bool hasThrottle(int code)
{
    return code == ucMikas11ET || code == ucMikas12;
}

// The first of the three slots (checksum, fault count, cylinder charge) behind the additional record.
int tailSlot(int code)
{
    if (code == ucMikas11E2)
        return 34;
    return hasThrottle(code) ? 59 : 44;
}

bool isMainCode(int code, uint8_t localId)
{
    if (localId == 0x01)
        return code == ucMikas11E2;
    return code == ucMikas11MT || hasThrottle(code);
}

void finish(EngineData& data, DecodeEffects& effects)
{
    const auto& v = data.ValueText;
    finishLiveRecord(data, effects, EngineConditions::fromSetPoint(v[0], v[20]));
}

} // namespace

namespace Mikas11Decoder {

void decodeMain(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects)
{
    const int code = ctx.UnitCode;
    if (!isMainCode(code, p.byte(1)))
        return;
    auto& v = data.ValueText;
    FieldTable::apply(kMainRecord, p, v);
    const size_t tail = static_cast<size_t>(tailSlot(code));
    const FieldRow checksumAndFaults[] = {hex(static_cast<int>(tail), be16(60)),
                                          integer(static_cast<int>(tail + 1), le16(62))};
    FieldTable::apply(checksumAndFaults, p, v);
    v[tail + 2] = CylinderFilling::fromKgPerHour(p.le16(22) / 16.0, p.le16(2) * 0.5);
    finish(data, effects);
}

void decodeExtra(const AnswerPayload& p, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects)
{
    const int code = ctx.UnitCode;
    if (code == ucMikas11MT || hasThrottle(code))
        FieldTable::apply(kExtraRecord, p, data.ValueText);
    if (hasThrottle(code))
        FieldTable::apply(kThrottleRecord, p, data.ValueText);
    finish(data, effects);
}

void registerIn(AnswerDispatch& dispatch)
{
    dispatch.setDecoder(AnswerDispatch::RowLiveMikas11E2, decodeMain);
    dispatch.setDecoder(AnswerDispatch::RowLiveMikas11Main, decodeMain);
    dispatch.setDecoder(AnswerDispatch::RowLiveMikas11Extra, decodeExtra);
}

} // namespace Mikas11Decoder
