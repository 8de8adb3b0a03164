#include "units/chassis/abs/AbsVariants.h"

#include "link/TUnitCode.h"
#include "units/chassis/abs/AbsTexts.h"

#include <algorithm>
#include <array>

namespace {

using namespace abstexts;
using V = AbsValue;

// ---- Status rows ----------------------------------------------------------------------------------------

// ABS 8.1 and 8.0: the eight valves, then the brake switch, the pump motor and the valve relay [61 04].
constexpr std::array<AbsRow, 11> kStatus81 = {{
    {kRows81[0], 0x04, 3, V::OnOff, 0},
    {kRows81[1], 0x04, 3, V::OnOff, 1},
    {kRows81[2], 0x04, 3, V::OnOff, 2},
    {kRows81[3], 0x04, 3, V::OnOff, 3},
    {kRows81[4], 0x04, 3, V::OnOff, 4},
    {kRows81[5], 0x04, 3, V::OnOff, 5},
    {kRows81[6], 0x04, 3, V::OnOff, 6},
    {kRows81[7], 0x04, 3, V::OnOff, 7},
    {kRows81[8], 0x04, 4, V::YesNo, 5},
    {kRows81[9], 0x04, 4, V::YesNo, 6},
    {kRows81[10], 0x04, 4, V::YesNo, 7},
}};

// ABS 5.3: everything in its one live-data record [61 01].
constexpr std::array<AbsRow, 31> kStatus53 = {{
    {kRows53[0], 0x01, 2, V::Decimal},         {kRows53[1], 0x01, 3, V::Hex16},
    {kRows53[2], 0x01, 6, V::Hex16},           {kRows53[3], 0x01, 18, V::OnOff, 0},
    {kRows53[4], 0x01, 18, V::OnOff, 1},       {kRows53[5], 0x01, 19, V::OnOff, 0},
    {kRows53[6], 0x01, 19, V::OnOff, 1},       {kRows53[7], 0x01, 19, V::OnOff, 2},
    {kRows53[8], 0x01, 20, V::OnOff, 0},       {kRows53[9], 0x01, 20, V::OnOff, 1},
    {kRows53[10], 0x01, 20, V::OnOff, 2},      {kRows53[11], 0x01, 20, V::OnOff, 3},
    {kRows53[12], 0x01, 20, V::OnOff, 4},      {kRows53[13], 0x01, 20, V::OnOff, 5},
    {kRows53[14], 0x01, 20, V::OnOff, 6},      {kRows53[15], 0x01, 20, V::OnOff, 7},
    {kRows53[16], 0x01, 21, V::ValveState, 0}, {kRows53[17], 0x01, 21, V::ValveState, 2},
    {kRows53[18], 0x01, 21, V::ValveState, 4}, {kRows53[19], 0x01, 21, V::ValveState, 6},
    {kRows53[20], 0x01, 24, V::Word, 0, 3},    {kRows53[21], 0x01, 26, V::Word, 0, 1},
    {kRows53[22], 0x01, 28, V::YesNo, 7},      {kRows53[23], 0x01, 29, V::YesNo, 0},
    {kRows53[24], 0x01, 29, V::YesNo, 1},      {kRows53[25], 0x01, 29, V::YesNo, 2},
    {kRows53[26], 0x01, 29, V::YesNo, 3},      {kRows53[27], 0x01, 30, V::OnOff, 0},
    {kRows53[28], 0x01, 30, V::OnOff, 1},      {kRows53[29], 0x01, 30, V::OnOff, 2},
    {kRows53[30], 0x01, 30, V::OnOff, 3},
}};

// ABS 9.0: the brake-light switch [61 03], the valves, pump and relay [61 04], the controllers [61 C0].
constexpr std::array<AbsRow, 13> kStatus90 = {{
    {kRows90[0], 0x03, 2, V::IsFF},
    {kRows90[1], 0x04, 3, V::OnOff, 0},
    {kRows90[2], 0x04, 3, V::OnOff, 1},
    {kRows90[3], 0x04, 3, V::OnOff, 2},
    {kRows90[4], 0x04, 3, V::OnOff, 3},
    {kRows90[5], 0x04, 3, V::OnOff, 4},
    {kRows90[6], 0x04, 3, V::OnOff, 5},
    {kRows90[7], 0x04, 3, V::OnOff, 6},
    {kRows90[8], 0x04, 3, V::OnOff, 7},
    {kRows90[9], 0x04, 4, V::YesNo, 6},
    {kRows90[10], 0x04, 4, V::OnOff, 7},
    {kRows90[11], 0xC0, 2, V::OnOff, 0},
    {kRows90[12], 0xC0, 3, V::OnOff, 0},
}};

// ABS 9.0 on CAN: names only, no record of this program fills them.
constexpr auto kStatus90Can = [] {
    std::array<AbsRow, kRows90Can.size()> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {kRows90Can[i]};
    return rows;
}();

// ---- Read-outs --------------------------------------------------------------------------------------------

constexpr double kWheelSpeed = 0.0625; // km/h per count

constexpr std::array<AbsReadout, 6> kReadouts81 = {{
    {0, 0x02, 2, true, kWheelSpeed},
    {1, 0x02, 4, true, kWheelSpeed},
    {2, 0x02, 6, true, kWheelSpeed},
    {3, 0x02, 8, true, kWheelSpeed},
    {4, 0x03, 2, false, 1, 12.55, 2}, // board voltage, V
    {5, 0x03, 3, false, 1, 37.05, 2}, // longitudinal acceleration, m/s2
}};

constexpr std::array<AbsReadout, 6> kReadouts90 = {{
    {0, 0x02, 2, true, kWheelSpeed},
    {1, 0x02, 4, true, kWheelSpeed},
    {2, 0x02, 6, true, kWheelSpeed},
    {3, 0x02, 8, true, kWheelSpeed},
    {5, 0x02, 11, true, kWheelSpeed}, // vehicle speed
    {4, 0x03, 3, false, 1, 12.55, 2},
}};

constexpr std::array<AbsReadout, 6> kReadouts53 = {{
    {0, 0x01, 10, true, kWheelSpeed},
    {1, 0x01, 12, true, kWheelSpeed},
    {2, 0x01, 14, true, kWheelSpeed},
    {3, 0x01, 16, true, kWheelSpeed},
    {4, 0x01, 23, false, 0.071}, // board voltage
    {5, 0x01, 22, false, 0.02},  // fault-sensor voltage
}};

// ---- Outputs
// ------------------------------------------------------------------------------------------------

// The output codes of list A, which lists B and C begin with.
constexpr std::array<uint8_t, 13> kCodes81 = {0x02, 0x0E, 0x22, 0x30, 0x32, 0x34, 0x36,
                                              0x38, 0x3A, 0x3C, 0x3E, 0x62, 0x64};

constexpr auto kOutputs81 = [] {
    std::array<AbsOutput, 13> list{};
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = {kOutputs[i], kCodes81[i]};
    return list;
}();

// ABS 9.0 has the EBD lamp at 03 and the speed limitation at the end.
constexpr auto kOutputs90 = [] {
    std::array<AbsOutput, 14> list{};
    for (size_t i = 0; i < kOutputs81.size(); ++i)
        list[i] = kOutputs81[i];
    list[1].Code = 0x03;
    list[13] = {kOutputs[13], 0x68};
    return list;
}();

// ABS 9.0 on CAN: eleven of list A and the four valves of the stability control. This program drives none.
constexpr auto kOutputs90Can = [] {
    std::array<AbsOutput, 15> list{};
    for (size_t i = 0; i < 11; ++i)
        list[i] = kOutputs81[i];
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
     true,
     true,
     kCodingVariant,
     kWheelCircumference,
     AbsOption::Entry},
};

} // namespace

const AbsVariant* absVariant(int code)
{
    const auto* it = std::ranges::find_if(kVariants, [code](const AbsVariant& v) { return v.Code == code; });
    return it != std::end(kVariants) ? it : nullptr;
}
