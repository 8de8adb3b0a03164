#include "units/body/kalina_norma/EPNormaEntries.h"

namespace {
using F = EPNormaForm;
} // namespace

// Entry, answer (service, identifier), byte, form, bit; in entry order.
const std::array<EPNormaEntry, 42> EPNormaEntryTable = {{
    // 61 30: security modes, counters, last drive and lamp currents and voltages
    {0, 0x61, 0x30, 2, F::YesNo, 0},
    {1, 0x61, 0x30, 2, F::YesNo, 3},
    {2, 0x61, 0x30, 2, F::YesNo, 4},
    {3, 0x61, 0x30, 2, F::YesNo, 5},
    {4, 0x61, 0x30, 2, F::YesNo, 6},
    {5, 0x61, 0x30, 2, F::YesNo, 7},
    {6, 0x61, 0x30, 3, F::Decimal},
    {7, 0x61, 0x30, 4, F::Decimal},
    {8, 0x61, 0x30, 5, F::Decimal},
    {9, 0x61, 0x30, 6, F::Tenth},
    {10, 0x61, 0x30, 7, F::Volts},
    {11, 0x61, 0x30, 8, F::Tenth},
    {12, 0x61, 0x30, 9, F::Volts},
    // 61 35: alarm count, security zones, remaining sensor alarms, settling time, drive heating
    {13, 0x61, 0x35, 2, F::Decimal},
    {14, 0x61, 0x35, 3, F::YesNo, 0},
    {15, 0x61, 0x35, 3, F::YesNo, 1},
    {16, 0x61, 0x35, 3, F::YesNo, 2},
    {17, 0x61, 0x35, 3, F::YesNo, 3},
    {18, 0x61, 0x35, 3, F::YesNo, 4},
    {19, 0x61, 0x35, 3, F::YesNo, 5},
    {20, 0x61, 0x35, 3, F::YesNo, 6},
    {21, 0x61, 0x35, 3, F::YesNo, 7},
    {22, 0x61, 0x35, 4, F::Decimal},
    {23, 0x61, 0x35, 5, F::Decimal},
    {24, 0x61, 0x35, 6, F::Decimal},
    // 71 10: inputs and outputs, drive current, supply voltage
    {25, 0x71, 0x10, 2, F::OnOff, 0},
    {26, 0x71, 0x10, 2, F::OnOff, 1},
    {27, 0x71, 0x10, 2, F::OnOff, 2},
    {28, 0x71, 0x10, 2, F::ClosedOpen, 3},
    {29, 0x71, 0x10, 2, F::ClosedOpen, 4},
    {30, 0x71, 0x10, 2, F::ClosedOpen, 5},
    {31, 0x71, 0x10, 2, F::ClosedOpen, 6},
    {32, 0x71, 0x10, 2, F::ClosedOpen, 7},
    {33, 0x71, 0x10, 3, F::OffOn, 0},
    {34, 0x71, 0x10, 3, F::OffOn, 1},
    {35, 0x71, 0x10, 3, F::OnOff, 2},
    {36, 0x71, 0x10, 4, F::Decimal},
    {37, 0x71, 0x10, 5, F::Volts},
    // 71 11: radio-channel buffer
    {38, 0x71, 0x11, 5, F::YesNo, 5},
    {39, 0x71, 0x11, 5, F::YesNo, 6},
    {40, 0x71, 0x11, 5, F::YesNo, 7},
    // 5A 80: identification
    {41, 0x5A, 0x80, 2, F::Text},
}};
