#pragma once

#include <cstdint>

// The KWP2000 service identifiers this program sends, and the answer bytes the link itself looks at.
namespace KwpService {

inline constexpr uint8_t StartDiagnosticSession = 0x10;
inline constexpr uint8_t EcuReset = 0x11;
inline constexpr uint8_t ClearDiagnosticInformation = 0x14;
inline constexpr uint8_t ReadStatusOfDtc = 0x17;
inline constexpr uint8_t ReadDtcByStatus = 0x18;
inline constexpr uint8_t ReadEcuIdentification = 0x1A;
inline constexpr uint8_t ReadDataByLocalIdentifier = 0x21;
inline constexpr uint8_t ReadMemoryByAddress = 0x23;
inline constexpr uint8_t SecurityAccess = 0x27;
inline constexpr uint8_t InputOutputControlByLocalIdentifier = 0x30;
inline constexpr uint8_t StartRoutineByLocalIdentifier = 0x31;
inline constexpr uint8_t StopRoutineByLocalIdentifier = 0x32;
inline constexpr uint8_t RequestRoutineResultsByLocalIdentifier = 0x33;
inline constexpr uint8_t WriteDataByLocalIdentifier = 0x3B;
inline constexpr uint8_t TesterPresent = 0x3E;
inline constexpr uint8_t StartCommunication = 0x81;
inline constexpr uint8_t StopCommunication = 0x82;
inline constexpr uint8_t AccessTimingParameters = 0x83;

// Answers: a positive one carries the service + 0x40; a negative one 7F, the service and a code.
inline constexpr uint8_t PositiveOffset = 0x40;
inline constexpr uint8_t PositiveStartAnswer = StartCommunication + PositiveOffset; // C1
inline constexpr uint8_t Negative = 0x7F;
inline constexpr uint8_t InvalidFormat = 0x12;   // negative answer code: the request was malformed
inline constexpr uint8_t ResponsePending = 0x78; // negative answer code: the answer comes later

} // namespace KwpService
