#pragma once

#include "answer/AnswerPayload.h"
#include "answer/CellWrite.h"

#include <vector>

// The ADC texts of a readDataByLocalIdentifier 0x03 or 0xE2 answer (payload from the response service
// identifier on), as writes into the ADC text store: row = entry index. Entries a unit's
// record does not carry are not written; units without an ADC record of that kind give none.
std::vector<CellWrite> decodeAdcCodes(const AnswerPayload& payload, int unitCode);
