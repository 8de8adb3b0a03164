#include "units/body/priora_electropackage/EPPrioraSlots.h"

namespace {
using F = EPPrioraForm;
} // namespace

// Slot, answer (service, identifier), byte, form, bit (or text width); in slot order.
const std::array<EPPrioraSlot, 84> EPPrioraSlotTable = {{
    // 61 01, byte 2: terminal 15, doors, bonnet, boot, additional sensor, driver's door lock
    {0, 0x61, 0x01, 2, F::OnOff, 0},
    {1, 0x61, 0x01, 2, F::OpenClosed, 1},
    {2, 0x61, 0x01, 2, F::OpenClosed, 2},
    {3, 0x61, 0x01, 2, F::OpenClosed, 3},
    {4, 0x61, 0x01, 2, F::OpenClosed, 4},
    {5, 0x61, 0x01, 2, F::OpenClosed, 5},
    {6, 0x61, 0x01, 2, F::OpenClosed, 6},
    {7, 0x61, 0x01, 2, F::OpenClosed, 7},
    // byte 3: side switches, window lifters moved from the passenger door
    {8, 0x61, 0x01, 3, F::OnShortOff, 1},
    {9, 0x61, 0x01, 3, F::OnShortOff, 0},
    {10, 0x61, 0x01, 3, F::DownUp, 2},
    {11, 0x61, 0x01, 3, F::DownUp, 4},
    {12, 0x61, 0x01, 3, F::UpDown, 6},
    // byte 4: lights, rear window heating, switches, illumination
    {13, 0x61, 0x01, 4, F::OnOff, 0},
    {14, 0x61, 0x01, 4, F::OnOff, 1},
    {15, 0x61, 0x01, 4, F::OnOff, 2},
    {16, 0x61, 0x01, 4, F::OnOff, 3},
    {17, 0x61, 0x01, 4, F::OnOff, 4},
    {18, 0x61, 0x01, 4, F::OnOff, 5},
    {19, 0x61, 0x01, 4, F::MoreLess, 6},
    // byte 5: hazard and boot buttons, locking, key fob buttons
    {20, 0x61, 0x01, 5, F::OnOff, 0},
    {21, 0x61, 0x01, 5, F::YesNo, 1},
    {22, 0x61, 0x01, 5, F::YesNo, 2},
    {23, 0x61, 0x01, 5, F::LockedUnlocked, 3},
    {24, 0x61, 0x01, 5, F::YesNo, 4},
    {25, 0x61, 0x01, 5, F::YesNo, 5},
    {26, 0x61, 0x01, 5, F::YesNo, 6},
    {27, 0x61, 0x01, 5, F::YesNo, 7},
    // byte 6: the four window lifters
    {28, 0x61, 0x01, 6, F::DownUp, 0},
    {29, 0x61, 0x01, 6, F::DownUp, 2},
    {30, 0x61, 0x01, 6, F::UpDown, 4},
    {31, 0x61, 0x01, 6, F::UpDown, 6},
    // byte 7: mirror heating and mirror moves
    {32, 0x61, 0x01, 7, F::YesNo, 0},
    {33, 0x61, 0x01, 7, F::YesNo, 1},
    {34, 0x61, 0x01, 7, F::YesNo, 2},
    {35, 0x61, 0x01, 7, F::YesNo, 3},
    {36, 0x61, 0x01, 7, F::YesNo, 4},
    {37, 0x61, 0x01, 7, F::YesNo, 5},
    {38, 0x61, 0x01, 7, F::YesNo, 6},
    {39, 0x61, 0x01, 7, F::YesNo, 7},
    // bytes 8 and 9: supplies and the right mirror
    {40, 0x61, 0x01, 8, F::YesNo, 0},
    {41, 0x61, 0x01, 8, F::YesNo, 1},
    {42, 0x61, 0x01, 8, F::YesNo, 2},
    {43, 0x61, 0x01, 8, F::YesNo, 3},
    {44, 0x61, 0x01, 8, F::YesNo, 4},
    {45, 0x61, 0x01, 8, F::YesNo, 5},
    {46, 0x61, 0x01, 8, F::YesNo, 6},
    {47, 0x61, 0x01, 8, F::YesNo, 7},
    {48, 0x61, 0x01, 9, F::YesNo, 0},
    {49, 0x61, 0x01, 9, F::YesNo, 1},
    {50, 0x61, 0x01, 9, F::YesNo, 2},
    {51, 0x61, 0x01, 9, F::YesNo, 3},
    {54, 0x61, 0x01, 9, F::YesNo, 6},
    {55, 0x61, 0x01, 9, F::YesNo, 7},
    // byte 10: interior light, rear fog light
    {56, 0x61, 0x01, 10, F::YesNo, 0},
    {57, 0x61, 0x01, 10, F::YesNo, 1},
    // byte 11: the security system's settings
    {58, 0x61, 0x01, 11, F::YesNo, 0},
    {59, 0x61, 0x01, 11, F::YesNo, 1},
    {60, 0x61, 0x01, 11, F::YesNo, 2},
    {61, 0x61, 0x01, 11, F::OnOff, 3},
    {62, 0x61, 0x01, 11, F::OnOff, 4},
    {63, 0x61, 0x01, 11, F::YesNo, 5},
    {64, 0x61, 0x01, 11, F::YesNo, 6},
    {65, 0x61, 0x01, 11, F::YesNo, 7},
    // bytes 12 to 14: illumination, learned keys, alarms in the last guard cycle
    {66, 0x61, 0x01, 12, F::Decimal},
    {67, 0x61, 0x01, 13, F::Decimal},
    {68, 0x61, 0x01, 14, F::Decimal},
    // byte 15: triggered security zones
    {69, 0x61, 0x01, 15, F::YesNo, 0},
    {70, 0x61, 0x01, 15, F::YesNo, 1},
    {71, 0x61, 0x01, 15, F::YesNo, 2},
    {72, 0x61, 0x01, 15, F::YesNo, 3},
    {73, 0x61, 0x01, 15, F::YesNo, 4},
    {74, 0x61, 0x01, 15, F::YesNo, 5},
    {75, 0x61, 0x01, 15, F::YesNo, 6},
    {76, 0x61, 0x01, 15, F::YesNo, 7},
    // bytes 16 to 19: supply voltage, codes found, checksum
    {77, 0x61, 0x01, 16, F::Volts},
    {78, 0x61, 0x01, 17, F::Decimal},
    {79, 0x61, 0x01, 18, F::Hex16},
    // 5A 80 and 5A E0: identification
    {80, 0x5A, 0x80, 2, F::Text, 19},
    {81, 0x5A, 0x80, 21, F::Text, 16},
    {82, 0x5A, 0x80, 37, F::Text, 8},
    {83, 0x5A, 0x80, 45, F::Text, 7},
    {84, 0x5A, 0x80, 52, F::Text, 10},
    {85, 0x5A, 0xE0, 2, F::Text, 4},
}};
