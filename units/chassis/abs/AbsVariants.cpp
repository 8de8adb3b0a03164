/*
 * Describes each ABS unit as constant data, so that the window and the decoding need no code of
 * their own per unit. Field rows say where a value lies in an answer and which slot it fills; they
 * are grouped into records by answer, and kVariants joins the records with captions, lists and
 * group switches. The variants hold spans, not copies, so the arrays they view must keep static
 * storage. absVariant is the one way in, and its callers work from the entry it returns.
 */
#include "units/chassis/abs/AbsVariants.h"

#include "answer/FieldWords.h"
#include "link/TUnitCode.h"
#include "units/chassis/abs/AbsTexts.h"

#include <algorithm>
#include <array>

namespace {

using namespace abstexts;
using namespace field;

// Just 0xFF counts as on. The row that uses this gives kOff as its fallback, so 0x01 shows as off
// too.
constexpr FieldChoice kFFIsOn[] = {{0xFF, decodetexts::kOn}};
// The ABS 5.3 packs four of these states into byte 21, two bits each. With 0xE4 the shifts 0, 2, 4
// and 6 give 0, 1, 2 and 3, so rows 16 to 19 show the four states in order. A two-bit field has no
// other values, so the rows' empty fallback is not reached.
constexpr FieldChoice kValves[] = {
    {0, kValveStates[0]}, {1, kValveStates[1]}, {2, kValveStates[2]}, {3, kValveStates[3]}};

// ---- Status rows ----------------------------------------------------------------------------------------

// ABS 8.1 and 8.0: the eight valves, then the brake switch, the pump motor and the valve relay [61 04].
// clang-format off
constexpr FieldRow kStatus81Rows[] = {
    onOff(0, 3, 0),
    onOff(1, 3, 1),
    onOff(2, 3, 2),
    onOff(3, 3, 3),
    onOff(4, 3, 4),
    onOff(5, 3, 5),
    onOff(6, 3, 6),
    onOff(7, 3, 7),
    yesNo(8, 4, 5),
    yesNo(9, 4, 6),
    yesNo(10, 4, 7),
};
// clang-format on
constexpr FieldRecord kStatus81Records[] = {{0x61, 0x04, kStatus81Rows}};
// Slots 0 to 10 match kRows81 by position. The rear left valves come before the rear right ones
// here, while kOutputs has them the other way round, so an index of one list must not be used in
// the other.
constexpr AbsGrid kStatus81{kRows81, kStatus81Records};

// ABS 5.3: everything in its one live-data record [61 01].
constexpr FieldRow kStatus53Rows[] = {integer(0, u8(2)),
                                      hex(1, be16(3)),
                                      hex(2, be16(6)),
                                      onOff(3, 18, 0),
                                      onOff(4, 18, 1),
                                      onOff(5, 19, 0),
                                      onOff(6, 19, 1),
                                      onOff(7, 19, 2),
                                      onOff(8, 20, 0),
                                      onOff(9, 20, 1),
                                      onOff(10, 20, 2),
                                      onOff(11, 20, 3),
                                      onOff(12, 20, 4),
                                      onOff(13, 20, 5),
                                      onOff(14, 20, 6),
                                      onOff(15, 20, 7),
                                      choice(16, bitsOf(21, 0, 3), kValves, ""),
                                      choice(17, bitsOf(21, 2, 3), kValves, ""),
                                      choice(18, bitsOf(21, 4, 3), kValves, ""),
                                      choice(19, bitsOf(21, 6, 3), kValves, ""),
                                      fixed(20, be16(24), {.Mul = 3}, 5, 0),
                                      fixed(21, be16(26), {}, 5, 0),
                                      yesNo(22, 28, 7),
                                      yesNo(23, 29, 0),
                                      yesNo(24, 29, 1),
                                      yesNo(25, 29, 2),
                                      yesNo(26, 29, 3),
                                      onOff(27, 30, 0),
                                      onOff(28, 30, 1),
                                      onOff(29, 30, 2),
                                      onOff(30, 30, 3)};
// The same 61 01 answer also feeds kReadouts53, which takes the wheel speeds from bytes 10 to 17
// and the two voltages from bytes 22 and 23. A changed offset has to be checked against both
// tables.
constexpr FieldRecord kStatus53Records[] = {{0x61, 0x01, kStatus53Rows}};
// With 31 names this is the longest grid. The ABS 5.3 shows no filling status, write group or
// output group, so layOutStatus may continue the rows in the second grid; slots still count
// through both.
constexpr AbsGrid kStatus53{kRows53, kStatus53Records};

// ABS 9.0: the brake-light switch [61 03], the valves, pump and relay [61 04], the controllers [61 C0].
constexpr FieldRow kStatus90Brake[] = {choice(0, u8(2), kFFIsOn, decodetexts::kOff)};
// clang-format off
constexpr FieldRow kStatus90Valves[] = {
    onOff(1, 3, 0),
    onOff(2, 3, 1),
    onOff(3, 3, 2),
    onOff(4, 3, 3),
    onOff(5, 3, 4),
    onOff(6, 3, 5),
    onOff(7, 3, 6),
    onOff(8, 3, 7),
    yesNo(9, 4, 6),
    onOff(10, 4, 7),
};
// clang-format on
constexpr FieldRow kStatus90Controllers[] = {onOff(11, 2, 0), onOff(12, 3, 0)};
// The three records fill separate slots, 0, then 1 to 10, then 11 and 12, so an answer to one read
// leaves the rows of the others untouched.
constexpr FieldRecord kStatus90Records[] = {
    {0x61, 0x03, kStatus90Brake}, {0x61, 0x04, kStatus90Valves}, {0x61, 0xC0, kStatus90Controllers}};
constexpr AbsGrid kStatus90{kRows90, kStatus90Records};

// ABS 9.0 on CAN: names only, no record of this program fills them.
constexpr AbsGrid kStatus90Can{kRows90Can, {}};

// ---- Read-outs --------------------------------------------------------------------------------------------

constexpr double kWheelSpeed = 0.0625; // km/h per count

// clang-format off
constexpr FieldRow kReadouts81Wheels[] = {
    fixed(0, be16(2), {.Mul = kWheelSpeed}, 5, 1),
    fixed(1, be16(4), {.Mul = kWheelSpeed}, 5, 1),
    fixed(2, be16(6), {.Mul = kWheelSpeed}, 5, 1),
    fixed(3, be16(8), {.Mul = kWheelSpeed}, 5, 1),
};
// clang-format on
constexpr FieldRow kReadouts81Board[] = {
    fixed(4, u8(2), {.Div = 12.55}, 5, 2), // board voltage, V
    fixed(5, u8(3), {.Div = 37.05}, 5, 2)  // longitudinal acceleration, m/s2
};
// Wheel speeds are two-byte counts: 0x0320 is 800, and 800 * 0.0625 gives 50.0 km/h. The voltage
// is a single byte with a divisor: 151 / 12.55 gives 12.03 V.
constexpr FieldRecord kReadouts81[] = {{0x61, 0x02, kReadouts81Wheels}, {0x61, 0x03, kReadouts81Board}};

// clang-format off
constexpr FieldRow kReadouts90Wheels[] = {
    fixed(0, be16(2), {.Mul = kWheelSpeed}, 5, 1),
    fixed(1, be16(4), {.Mul = kWheelSpeed}, 5, 1),
    fixed(2, be16(6), {.Mul = kWheelSpeed}, 5, 1),
    fixed(3, be16(8), {.Mul = kWheelSpeed}, 5, 1),
    fixed(5, be16(11), {.Mul = kWheelSpeed}, 5, 1), // vehicle speed
};
// clang-format on
constexpr FieldRow kReadouts90Board[] = {fixed(4, u8(3), {.Div = 12.55}, 5, 2)};
// The voltage is in byte 3 here, not byte 2 as on the 8.1, because byte 2 of this unit's 61 03 is
// the brake-light switch read by kStatus90Brake. Record 61 02 adds the vehicle speed in bytes 11
// and 12.
constexpr FieldRecord kReadouts90[] = {{0x61, 0x02, kReadouts90Wheels}, {0x61, 0x03, kReadouts90Board}};

// clang-format off
constexpr FieldRow kReadouts53Rows[] = {
    fixed(0, be16(10), {.Mul = kWheelSpeed}, 5, 1),
    fixed(1, be16(12), {.Mul = kWheelSpeed}, 5, 1),
    fixed(2, be16(14), {.Mul = kWheelSpeed}, 5, 1),
    fixed(3, be16(16), {.Mul = kWheelSpeed}, 5, 1),
    fixed(4, u8(23), {.Mul = 0.071}, 5, 1), // board voltage
    fixed(5, u8(22), {.Mul = 0.02}, 5, 1),  // fault-sensor voltage
};
// clang-format on
constexpr FieldRecord kReadouts53[] = {{0x61, 0x01, kReadouts53Rows}};

// ---- Outputs
// ------------------------------------------------------------------------------------------------

// The output codes of list A, which lists B and C begin with.
constexpr std::array<uint8_t, 13> kCodes81 = {0x02, 0x0E, 0x22, 0x30, 0x32, 0x34, 0x36,
                                              0x38, 0x3A, 0x3C, 0x3E, 0x62, 0x64};

// Built at compile time, and named so that kVariants can hold a span of it.
constexpr auto kOutputs81 = [] {
    std::array<AbsOutput, 13> list{};
    // Pairs text and code by index, so kOutputs and kCodes81 must keep the same order: item 3, the
    // front left inlet valve, gets 0x30.
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = {kOutputs[i], kCodes81[i]};
    return list;
}();

// ABS 9.0 has the EBD lamp at 03 and the speed limitation at the end.
constexpr auto kOutputs90 = [] {
    std::array<AbsOutput, 14> list{};
    // Runs over the 13 entries of list A, not the 14 of this list; the last place is filled
    // separately below.
    for (size_t i = 0; i < kOutputs81.size(); ++i)
        list[i] = kOutputs81[i];
    // Has to follow the copy, which puts list A's 0x0E in this entry.
    list[1].Code = 0x03;
    list[13] = {kOutputs[13], 0x68};
    return list;
}();

// ABS 9.0 on CAN: eleven of list A and the four valves of the stability control. This program drives none.
constexpr auto kOutputs90Can = [] {
    std::array<AbsOutput, 15> list{};
    // Stops at 11 to leave out the overheat protection and the valve relay switch-off, which are
    // items 11 and 12 of list A.
    for (size_t i = 0; i < 11; ++i)
        list[i] = kOutputs81[i];
    // The offset of 3 skips kOutputs items 11 to 13: entry 11 takes item 14 and entry 14 takes
    // item 17, the last one. A text added to kOutputs before these four would shift them.
    for (size_t i = 11; i < list.size(); ++i)
        list[i] = {kOutputs[i + 3], 0};
    return list;
}();

// ---- The units
// ----------------------------------------------------------------------------------------------

constexpr AbsVariant kVariants[] = {
    {ucAbs81, kCaption81, kAcceleration, kStatus81, kReadouts81, true, kTyreSizes, kOutputs81, true, true,
     true, kTyreSize, kSpeedLimit, AbsOption::RadioButtons},
    {ucAbs81Gaz, kCaption81Gaz, kAcceleration, kStatus81, kReadouts81, true, kGazVariants, kOutputs81, true,
     true, true, kCodingVariant, kSpeedLimit, AbsOption::RadioButtons},
    {ucAbs80,
     kCaption80,
     kAcceleration,
     kStatus81,
     kReadouts81,
     false,
     {},
     kOutputs81,
     true,
     true,
     true,
     kTyreSize,
     kSpeedLimit,
     AbsOption::RadioButtons},
    {ucAbs53, kCaption53, kFaultSensorVoltage, kStatus53, kReadouts53, false, {}, {}, false, false, false},
    {ucAbs90, kCaption90, kVehicleSpeed, kStatus90, kReadouts90, false, {}, kOutputs90, true, false, true},
    {ucAbs90Can,
     kCaption90Can,
     kVehicleSpeed,
     kStatus90Can,
     {},
     true,
     kCanVariants,
     kOutputs90Can,
     false,
     false, // nothing talks to this unit, so its coding data cannot be written: no write group
     true,
     kCodingVariant,
     kWheelCircumference,
     AbsOption::Entry}};

} // namespace

const AbsVariant* absVariant(int code)
{
    // Codes are unique in the table, so the first match is the only one. The pointer leads into
    // static data: it stays valid for the whole run and must not be deleted.
    const auto* it = std::ranges::find_if(kVariants, [code](const AbsVariant& v) { return v.Code == code; });
    // Callers have to test for null; TABS::prepare then returns before it changes anything in the
    // window.
    return it != std::end(kVariants) ? it : nullptr;
}
