#pragma once

#include "answer/AnswerPayload.h"
#include "answer/CellWrite.h"

#include <vector>

// The 21 value texts of the service-record page from a readDataByLocalIdentifier 0x05 answer (payload from
// the response service identifier on, as received). Units that keep no service records, and other
// answers, give no rows.
std::vector<CellWrite> decodeServiceRecords(const AnswerPayload& payload, int unitCode);
