#pragma once

#include "engine/decode/CellWrite.h"

#include <cstdint>
#include <span>
#include <vector>

// The ADC texts of a readDataByLocalIdentifier 0x03 or 0xE2 answer (payload from the response service
// identifier on, as received), as writes into the ADC text store: row = entry index. Entries a unit's
// record does not carry are not written; units without an ADC record of that kind give none.
std::vector<CellWrite> decodeAdcCodes(std::span<const uint8_t> payload, int unitCode);
