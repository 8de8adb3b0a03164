#include "units/body/kalina_lux/EPLuxStatusTables.h"

#include "answer/FieldWords.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"

namespace {

using namespace field;
using namespace epluxdecodetexts;

constexpr FieldRow noYes(int row, uint16_t at, int bitNo)
{
    return bit(row, at, bitNo, decodetexts::kNo, decodetexts::kYes);
}
constexpr FieldRow closedOpen(int row, uint16_t at, int bitNo)
{
    return bit(row, at, bitNo, kClosed, kOpen);
}
constexpr FieldRow noPresent(int row, uint16_t at, int bitNo)
{
    return bit(row, at, bitNo, decodetexts::kNo, decodetexts::kPresent);
}

// A window lifter of byte 4: "вниз" while its down bit is set, else "вверх" while its up bit (three
// above) is, else "стоп".
constexpr FieldChoice kLifterBits[] = {{0, kDown}, {3, kUp}};
constexpr FieldRow lifter(int row, uint8_t downBit)
{
    return firstBit(row, bitsOf(4, downBit, 0xFF), kLifterBits, kStop);
}

constexpr FieldRow kStatusParameters[] = {noYes(0, 2, 5), noYes(1, 2, 6), noYes(2, 2, 7)};

constexpr FieldRow kStatusActuators3[] = {yesNo(0, 3, 5), yesNo(1, 3, 6), yesNo(2, 3, 7), yesNo(3, 4, 5)};
// clang-format off
constexpr FieldRow kStatusActuators2[] = {
    yesNo(9, 5, 6),
    yesNo(10, 5, 7),
    yesNo(11, 6, 0),
    yesNo(12, 6, 1),
    yesNo(13, 6, 2),
    yesNo(14, 6, 3),
    yesNo(15, 6, 4),
    yesNo(16, 6, 5),
};
// clang-format on

constexpr FieldRow kOverheat[] = {yesNo(2, 5, 7)};

// clang-format off
constexpr FieldRow kInputs[] = {
    closedOpen(0, 2, 0),
    closedOpen(1, 2, 1),
    closedOpen(2, 2, 2),
    closedOpen(3, 2, 3),
    noPresent(4, 2, 5),
    onOff(5, 3, 6),
    lifter(6, 0),
    lifter(7, 2),
    lifter(8, 1),
};
// clang-format on

// The security zones, then the alarm count and the guard time.
// clang-format off
constexpr FieldRow kZones[] = {
    yesNo(6, 2, 4),
    yesNo(7, 2, 5),
    yesNo(8, 2, 6),
    yesNo(9, 2, 7),
    yesNo(10, 3, 0),
    yesNo(11, 3, 1),
    yesNo(12, 3, 2),
    yesNo(13, 3, 3),
    yesNo(14, 3, 4),
    yesNo(15, 3, 5),
    integer(4, u8(4)),
    integer(16, u8(5)),
};
// clang-format on

} // namespace

const EPLuxGridRows EPLuxStatusParameterRows{EPLuxGrid::StringGrid5, kStatusParameters};

const std::array<EPLuxGridRows, 2> EPLuxStatusActuatorRows = {{
    {EPLuxGrid::StringGrid3, kStatusActuators3},
    {EPLuxGrid::StringGrid2, kStatusActuators2},
}};

const std::array<EPLuxIndicatorBit, 15> EPLuxStatusIndicators = {{
    {2, 0, "PPdown"},
    {2, 1, "ZPdown"},
    {2, 2, "PPup"},
    {2, 3, "ZPup"},
    {2, 4, "RGlass"},
    {3, 0, "PLdown"},
    {3, 1, "ZLdown"},
    {3, 2, "PLup"},
    {3, 3, "ZLup"},
    {4, 0, "LGlass"},
    {4, 1, "up"},
    {4, 2, "right"},
    {4, 3, "down"},
    {4, 4, "left"},
    {5, 2, "key"},
}};

const EPLuxGridRows EPLuxOverheatRows{EPLuxGrid::StringGrid4, kOverheat};
const EPLuxGridRows EPLuxInputRows{EPLuxGrid::StringGrid2, kInputs};
const EPLuxGridRows EPLuxZoneRows{EPLuxGrid::StringGrid5, kZones};

// The LIN-bus error (61 23) and the door-module option (61 30) are one byte; the parameters (61 33), inputs
// (61 34) and zones (61 35) run to byte 5.
const std::array<EPLuxRecordLength, 6> EPLuxRecordLengths = {{
    {0x23, 3},
    {0x26, EPLuxStatusLength},
    {0x30, 3},
    {0x33, 6},
    {0x34, 6},
    {0x35, 6},
}};
