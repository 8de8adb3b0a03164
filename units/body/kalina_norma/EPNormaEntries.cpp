#include "units/body/kalina_norma/EPNormaEntries.h"

#include "answer/FieldWords.h"
#include "units/body/kalina_norma/EPNormaDecodeTexts.h"

namespace {

using namespace field;

constexpr FieldRow offOn(int entry, uint16_t at, int bitNo)
{
    return bit(entry, at, bitNo, decodetexts::kOff, decodetexts::kOn);
}
constexpr FieldRow closedOpen(int entry, uint16_t at, int bitNo)
{
    return bit(entry, at, bitNo, epnormadecodetexts::kClosed, epnormadecodetexts::kOpen);
}
// The byte times mul, one decimal: tenths, or volts (0.08).
constexpr FieldRow scaled(int entry, uint16_t at, double mul)
{
    return fixed(entry, u8(at), {.Mul = mul}, 5, 1);
}

// 61 30: security modes, counters, last drive and lamp currents and voltages
// clang-format off
constexpr FieldRow kModes[] = {
    yesNo(0, 2, 0),
    yesNo(1, 2, 3),
    yesNo(2, 2, 4),
    yesNo(3, 2, 5),
    yesNo(4, 2, 6),
    yesNo(5, 2, 7),
    integer(6, u8(3)),
    integer(7, u8(4)),
    integer(8, u8(5)),
    scaled(9, 6, 0.1),
    scaled(10, 7, 0.08),
    scaled(11, 8, 0.1),
    scaled(12, 9, 0.08),
};
// clang-format on

// 61 35: alarm count, security zones, remaining sensor alarms, settling time, drive heating
// clang-format off
constexpr FieldRow kAlarms[] = {
    integer(13, u8(2)),
    yesNo(14, 3, 0),
    yesNo(15, 3, 1),
    yesNo(16, 3, 2),
    yesNo(17, 3, 3),
    yesNo(18, 3, 4),
    yesNo(19, 3, 5),
    yesNo(20, 3, 6),
    yesNo(21, 3, 7),
    integer(22, u8(4)),
    integer(23, u8(5)),
    integer(24, u8(6)),
};
// clang-format on

// 71 10: inputs and outputs, drive current, supply voltage
// clang-format off
constexpr FieldRow kInputs[] = {
    onOff(25, 2, 0),
    onOff(26, 2, 1),
    onOff(27, 2, 2),
    closedOpen(28, 2, 3),
    closedOpen(29, 2, 4),
    closedOpen(30, 2, 5),
    closedOpen(31, 2, 6),
    closedOpen(32, 2, 7),
    offOn(33, 3, 0),
    offOn(34, 3, 1),
    onOff(35, 3, 2),
    integer(36, u8(4)),
    scaled(37, 5, 0.08),
};
// clang-format on

// 71 11: radio-channel buffer
constexpr FieldRow kRadio[] = {yesNo(38, 5, 5), yesNo(39, 5, 6), yesNo(40, 5, 7)};

// 5A 80: identification
constexpr FieldRow kIdentification[] = {text(41, EPNormaIdentificationAt, EPNormaIdentificationLength)};

} // namespace

const std::array<FieldRecord, 5> EPNormaRecords = {{{0x61, 0x30, kModes},
                                                    {0x61, 0x35, kAlarms},
                                                    {0x71, 0x10, kInputs},
                                                    {0x71, 0x11, kRadio},
                                                    {0x5A, 0x80, kIdentification}}};
