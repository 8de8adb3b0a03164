#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// Unit-type codes 1..46 (0 = none chosen), as held in Hub().UnitType, and their fixed data: kind, engine
// family and K-Line addresses. Every switch on the unit code, and every layer that needs a unit's address
// (the link's search, the survey, the engine and each unit), reads this table or the constants below.
enum TUnitCode : int {
    ucNone = 0,
    ucBoschM154R83 = 1,
    ucBoschM154E2 = 2,
    ucBoschMP70E2 = 3,
    ucBoschMP70E3 = 4,
    ucBoschM797E2 = 5,
    ucBoschM797E3 = 6,
    ucJanuary51R83 = 7,
    ucJanuary51E2 = 8,
    ucJanuary72E2 = 9,
    ucBoschME1797 = 10,
    ucItelmaVS51R83 = 11,
    ucItelmaVS51E2 = 12,
    ucItelmaM73E3 = 13,
    ucItelmaM74 = 14,
    ucAps6 = 15,
    ucAps61 = 16,
    ucEpPriora = 17,
    ucEpKalinaNorma = 18,
    ucEpKalinaLux = 19,
    ucHeater2110Kalina = 20,
    ucHeaterPriora = 21,
    ucClimatePanasonicPriora = 22,
    ucClimateVisHallaPriora = 23,
    ucEmur = 24,
    ucEmurMando = 25,
    ucPbAcu3 = 26,
    ucItelmaM74Can = 27,
    ucItelmaM75 = 28,
    ucMikas103 = 29,
    ucMikas11E2 = 30,
    ucMikas11MT = 31,
    ucMikas11ET = 32,
    ucBoschME1797Gaz = 33,
    ucItelmaM74K = 34,
    ucAbs81 = 35,
    ucAbs81Gaz = 36,
    ucAbs80 = 37,
    ucAbs53 = 38,
    ucAbs90 = 39,
    ucPbTakata = 40,
    ucAbs90Can = 41,
    ucMikas12 = 42,
    ucMikas103Zaz = 43,
    ucMikas76 = 44,
    ucBusoPriora = 45,
    ucJatco = 46,
};

constexpr int kUnitCodeCount = 46;

enum class UnitKind : uint8_t {
    Engine,
    Immobilizer,
    Electropackage,
    Climate, // heater and climate units
    PowerSteering,
    Airbag,
    Abs,
    WiperLight,
    Gearbox,
};

// The engine families: one profile and one or two live-data decoders each.
enum class EngineFamily : uint8_t {
    None,      // not an engine unit
    January,   // Bosch M1.5.4, January 5.1/7.2, Itelma VS5.1
    MP70,      // Bosch MP7.0
    M797,      // Bosch M7.9.7, Itelma M73, Itelma M74 classic
    ME1797,    // Bosch ME17.9.7, Itelma M74, M75 (and M74 on CAN)
    ME1797Gaz, // Bosch ME17.9.7 GAZ/UAZ
    Mikas10,   // Mikas 10.3/11.3 and 7.6
    Mikas11,   // Mikas 11 and 12
};

struct UnitCodeInfo
{
    int code;
    std::string_view name;
    UnitKind kind;
    EngineFamily family;
    uint8_t address;           // the unit's K-Line address, which the port search wakes for this code too
    uint8_t secondAddress = 0; // woken when the unit is silent at address; 0: none
};

// The engine control units' address; also the one woken while no unit has been chosen.
inline constexpr uint8_t kEngineAddress = 0x10;
// The Kalina electropackage controller: the Kalina Norma's unit, read by the Kalina Lux window too.
inline constexpr uint8_t kKalinaControllerAddress = 0xA0;
// The driver's door module: read by the Kalina Lux window, by the APS-6.1 window (its copy of the black
// keys) and probed by the survey for the Kalina Lux.
inline constexpr uint8_t kDriverDoorModuleAddress = 0xA1;

namespace unitcodes {
using K = UnitKind;
using F = EngineFamily;

inline constexpr std::array<UnitCodeInfo, kUnitCodeCount> kTable{{
    {1, "ucBoschM154R83", K::Engine, F::January, kEngineAddress},
    {2, "ucBoschM154E2", K::Engine, F::January, kEngineAddress},
    {3, "ucBoschMP70E2", K::Engine, F::MP70, 0x11},
    {4, "ucBoschMP70E3", K::Engine, F::MP70, 0x11},
    {5, "ucBoschM797E2", K::Engine, F::M797, kEngineAddress},
    {6, "ucBoschM797E3", K::Engine, F::M797, kEngineAddress},
    {7, "ucJanuary51R83", K::Engine, F::January, kEngineAddress},
    {8, "ucJanuary51E2", K::Engine, F::January, kEngineAddress},
    {9, "ucJanuary72E2", K::Engine, F::January, kEngineAddress},
    {10, "ucBoschME1797", K::Engine, F::ME1797, kEngineAddress},
    {11, "ucItelmaVS51R83", K::Engine, F::January, kEngineAddress},
    {12, "ucItelmaVS51E2", K::Engine, F::January, kEngineAddress},
    {13, "ucItelmaM73E3", K::Engine, F::M797, kEngineAddress},
    {14, "ucItelmaM74", K::Engine, F::ME1797, kEngineAddress},
    {15, "ucAps6", K::Immobilizer, F::None, 0xC0},
    {16, "ucAps61", K::Immobilizer, F::None, 0xC0},
    {17, "ucEpPriora", K::Electropackage, F::None, 0x41},
    {18, "ucEpKalinaNorma", K::Electropackage, F::None, kKalinaControllerAddress},
    {19, "ucEpKalinaLux", K::Electropackage, F::None, 0xC0},
    {20, "ucHeater2110Kalina", K::Climate, F::None, 0xB1},
    {21, "ucHeaterPriora", K::Climate, F::None, 0xB1},
    {22, "ucClimatePanasonicPriora", K::Climate, F::None, 0xB1},
    {23, "ucClimateVisHallaPriora", K::Climate, F::None, 0xB1},
    {24, "ucEmur", K::PowerSteering, F::None, 0x30, 0x60},
    {25, "ucEmurMando", K::PowerSteering, F::None, 0x04},
    {26, "ucPbAcu3", K::Airbag, F::None, 0x2C},
    {27, "ucItelmaM74Can", K::Engine, F::ME1797, kEngineAddress},
    {28, "ucItelmaM75", K::Engine, F::ME1797, kEngineAddress},
    {29, "ucMikas103", K::Engine, F::Mikas10, kEngineAddress},
    {30, "ucMikas11E2", K::Engine, F::Mikas11, kEngineAddress},
    {31, "ucMikas11MT", K::Engine, F::Mikas11, kEngineAddress},
    {32, "ucMikas11ET", K::Engine, F::Mikas11, kEngineAddress},
    {33, "ucBoschME1797Gaz", K::Engine, F::ME1797Gaz, kEngineAddress},
    {34, "ucItelmaM74K", K::Engine, F::M797, kEngineAddress},
    {35, "ucAbs81", K::Abs, F::None, 0x22},
    {36, "ucAbs81Gaz", K::Abs, F::None, 0x22},
    {37, "ucAbs80", K::Abs, F::None, 0x22},
    {38, "ucAbs53", K::Abs, F::None, 0x28},
    {39, "ucAbs90", K::Abs, F::None, 0x22},
    {40, "ucPbTakata", K::Airbag, F::None, 0x2C},
    {41, "ucAbs90Can", K::Abs, F::None, 0x22},
    {42, "ucMikas12", K::Engine, F::Mikas11, kEngineAddress},
    {43, "ucMikas103Zaz", K::Engine, F::Mikas10, kEngineAddress},
    {44, "ucMikas76", K::Engine, F::Mikas10, kEngineAddress},
    {45, "ucBusoPriora", K::WiperLight, F::None, 0xA5},
    {46, "ucJatco", K::Gearbox, F::None, 0x2D},
}};
} // namespace unitcodes

// The table entry of a code, or nullptr for 0 and codes outside 1..46.
constexpr const UnitCodeInfo* unitCodeInfo(int code)
{
    if (code < 1 || code > kUnitCodeCount)
        return nullptr;
    return &unitcodes::kTable[static_cast<size_t>(code - 1)];
}

// The unit's address: the table's, or the engine units' for 0 and codes outside 1..46.
constexpr uint8_t unitAddress(int code)
{
    if (code < 1 || code > kUnitCodeCount)
        return kEngineAddress;
    return unitcodes::kTable[static_cast<size_t>(code - 1)].address;
}

// The address woken when the unit is silent at its own; 0 where it has none.
constexpr uint8_t unitSecondAddress(int code)
{
    if (code < 1 || code > kUnitCodeCount)
        return 0;
    return unitcodes::kTable[static_cast<size_t>(code - 1)].secondAddress;
}

// By index rather than through the entry's address: a null test on an address is no constant expression
// in a sanitizer build.
constexpr bool isEngineCode(int code)
{
    return code >= 1 && code <= kUnitCodeCount &&
           unitcodes::kTable[static_cast<size_t>(code - 1)].kind == UnitKind::Engine;
}

constexpr EngineFamily engineFamily(int code)
{
    if (code < 1 || code > kUnitCodeCount)
        return EngineFamily::None;
    return unitcodes::kTable[static_cast<size_t>(code - 1)].family;
}

// A set of unit codes as a bit mask (bit n = code n), for the "these codes" tests of the decoders.
class UnitCodeSet
{
  public:
    constexpr UnitCodeSet() = default;
    constexpr UnitCodeSet(std::initializer_list<int> codes)
    {
        for (int c : codes)
            if (c >= 0 && c <= kUnitCodeCount)
                bits_ |= uint64_t{1} << c;
    }
    static constexpr UnitCodeSet all()
    {
        UnitCodeSet s;
        s.bits_ = ((uint64_t{1} << (kUnitCodeCount + 1)) - 1) & ~uint64_t{1};
        return s;
    }
    constexpr bool contains(int code) const
    {
        return code >= 0 && code <= kUnitCodeCount && (bits_ >> code) & 1u;
    }
    constexpr bool empty() const { return bits_ == 0; }

  private:
    uint64_t bits_ = 0;
};
