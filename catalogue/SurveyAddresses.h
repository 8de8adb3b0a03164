#pragma once

#include "link/TUnitCode.h"

#include <cstdint>

// The addresses the survey probes, by kind of unit, as the table of unit codes gives them.
namespace SurveyAddresses {

inline constexpr uint8_t Engine = kEngineAddress;
inline constexpr uint8_t EngineMp70 = unitAddress(ucBoschMP70E2);
inline constexpr uint8_t Immobilizer = unitAddress(ucAps6);
inline constexpr uint8_t Priora = unitAddress(ucEpPriora);
inline constexpr uint8_t KalinaLux =
    kDriverDoorModuleAddress; // the Lux answers there, not at its own address
inline constexpr uint8_t KalinaNorma = unitAddress(ucEpKalinaNorma);
inline constexpr uint8_t Climate = unitAddress(ucHeater2110Kalina);
inline constexpr uint8_t Mando = unitAddress(ucEmurMando);
inline constexpr uint8_t Steering = unitAddress(ucEmur);
inline constexpr uint8_t Steering2 = unitSecondAddress(ucEmur);
inline constexpr uint8_t Abs = unitAddress(ucAbs81);
inline constexpr uint8_t Abs53 = unitAddress(ucAbs53);
inline constexpr uint8_t Airbag = unitAddress(ucPbAcu3);
inline constexpr uint8_t WiperLight = unitAddress(ucBusoPriora);
inline constexpr uint8_t Gearbox = unitAddress(ucJatco);

} // namespace SurveyAddresses
