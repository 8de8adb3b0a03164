#pragma once

#include "engine/decode/CellWrite.h"

#include <cstdint>
#include <span>
#include <vector>

// The 21 value texts of the service-record page from a readDataByLocalIdentifier 0x05 answer (payload from
// the response service identifier on, as received). Units that keep no service records, and other
// answers, give no rows.
std::vector<CellWrite> decodeServiceRecords(std::span<const uint8_t> payload, int unitCode);
