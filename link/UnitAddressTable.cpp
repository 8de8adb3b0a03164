#include "link/UnitAddressTable.h"

namespace {

struct UnitAddress
{
    int unitType;
    uint8_t address;
};

constexpr uint8_t EngineAddress = 0x10;

constexpr UnitAddress Addresses[] = {
    {25, 0x04},                                                 // ucEmurMando
    {24, 0x30},                                                 // ucEmur
    {26, 0x2C}, {40, 0x2C},                                     // ucPbAcu3, ucPbTakata
    {15, 0xC0}, {16, 0xC0}, {19, 0xC0},                         // ucAps6, ucAps61, ucEpKalinaLux
    {18, 0xA0},                                                 // ucEpKalinaNorma
    {17, 0x41},                                                 // ucEpPriora
    {20, 0xB1}, {21, 0xB1}, {22, 0xB1}, {23, 0xB1},             // heaters and climate units
    {3, 0x11},  {4, 0x11},                                      // ucBoschMP70E2, ucBoschMP70E3
    {35, 0x22}, {36, 0x22}, {37, 0x22}, {39, 0x22}, {41, 0x22}, // ABS 8.1, 8.1 GAZ, 8.0, 9.0, 9.0 CAN
    {38, 0x28},                                                 // ucAbs53
    {45, 0xA5},                                                 // ucBusoPriora
    {46, 0x2D},                                                 // ucJatco
};

} // namespace

uint8_t UnitAddressTable(int unitType)
{
    for (const UnitAddress& entry : Addresses)
        if (entry.unitType == unitType)
            return entry.address;
    return EngineAddress;
}
