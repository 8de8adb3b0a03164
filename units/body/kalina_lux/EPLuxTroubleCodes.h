#pragma once

#include "answer/AnswerPayload.h"
#include "frame/TroubleCodeList.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using EPLuxCode = TroubleCodeList::KnownCode;

extern const std::array<EPLuxCode, 48> EPLuxControllerCodes; // the electropackage controller
extern const std::array<EPLuxCode, 9> EPLuxDoorModuleCodes;  // the driver door module

// The grid's rows for a 53 answer of the controller or the door module, from that unit's table.
std::optional<std::vector<UnitCodeRow>> decodeEPLuxTroubleCodes(const AnswerPayload& payload,
                                                                bool doorModule);
// Row 0 of the LIN-bus grid for the door module's error p: "no errors" with an empty text, a known error,
// or "00" and p in decimal with the unknown-error text.
UnitCodeRow epluxLinError(uint8_t p);
