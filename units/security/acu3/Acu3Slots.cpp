#include "units/security/acu3/Acu3Slots.h"

namespace {
using C = Acu3Conversion;
} // namespace

// Slot, answer, first byte, bytes, conversion, bit mask; in slot order.
const std::array<Acu3Slot, 49> Acu3SlotTable = {{
    // 61 8A: status
    {0, 0x8A, 2, 1, C::Decimal},
    {1, 0x8A, 3, 1, C::Decimal},
    {2, 0x8A, 4, 1, C::Bit, 0x10},
    {3, 0x8A, 5, 1, C::Bit, 0x10},
    {4, 0x8A, 6, 1, C::Bit, 0x10},
    {5, 0x8A, 7, 1, C::Bit, 0x10},
    {6, 0x8A, 9, 1, C::Decimal},
    {7, 0x8A, 10, 1, C::Bit, 0x10},
    {8, 0x8A, 15, 1, C::Bit, 0x01},
    {9, 0x8A, 15, 1, C::Bit, 0x02},
    {10, 0x8A, 15, 1, C::Bit, 0x04},
    {11, 0x8A, 15, 1, C::Bit, 0x08},
    {12, 0x8A, 16, 1, C::Bit, 0x10},
    {13, 0x8A, 18, 1, C::Bit, 0x10},
    {14, 0x8A, 20, 1, C::Bit, 0x10},
    {15, 0x8A, 21, 1, C::Decimal},
    {16, 0x8A, 23, 1, C::Bit, 0x01},
    {17, 0x8A, 23, 1, C::Bit, 0x02},
    {18, 0x8A, 23, 1, C::Bit, 0x04},
    {19, 0x8A, 23, 1, C::Bit, 0x08},
    {21, 0x8A, 25, 1, C::Bit, 0x01},
    {22, 0x8A, 25, 1, C::PassengerState, 0x02},
    // 61 85: squib resistances
    {23, 0x85, 2, 1, C::Ohms},
    {24, 0x85, 3, 1, C::Ohms},
    {25, 0x85, 4, 1, C::Ohms},
    {26, 0x85, 5, 1, C::Ohms},
    // 61 89: ignition key configuration
    {28, 0x89, 4, 1, C::IsZero},
    // 61 80: unit passport
    {29, 0x80, 2, 5, C::Hex},
    {30, 0x80, 7, 1, C::Hex},
    {31, 0x80, 8, 3, C::Text},
    {32, 0x80, 11, 3, C::Hex},
    {33, 0x80, 14, 2, C::Hex},
    {34, 0x80, 16, 2, C::Hex},
    {35, 0x80, 18, 1, C::Decimal},
    {36, 0x80, 19, 1, C::Decimal},
    {37, 0x80, 20, 2, C::Hex},
    {38, 0x80, 22, 1, C::Decimal},
    {39, 0x80, 23, 1, C::Hex},
    {40, 0x80, 24, 1, C::Hex},
    {41, 0x80, 25, 1, C::IsFF},
    // 61 C1: manufacturing records
    {42, 0xC1, 2, 4, C::Text},
    {43, 0xC1, 6, 5, C::Text},
    {44, 0xC1, 11, 4, C::Hex},
    {45, 0xC1, 15, 2, C::Hex},
    {46, 0xC1, 17, 2, C::Hex},
    {47, 0xC1, 19, 2, C::Text},
    // 61 B0, 61 C0, 61 81: vehicle data
    {48, 0xB0, 2, 3, C::Date},
    {49, 0xC0, 2, 3, C::Date},
    {50, 0x81, 2, 19, C::Text},
}};
