#pragma once

#include "answer/AnswerPayload.h"
#include "answer/CellWrite.h"

#include <vector>

// What an identification or passport answer writes into the value columns of the passport page's grids.
struct PassportRows
{
    std::vector<CellWrite> unitPassport;    // StringGrid4, control unit identification
    std::vector<CellWrite> vehiclePassport; // StringGrid5, body and engine numbers, production date
    std::vector<CellWrite> configuration;   // StringGrid9, engine configuration

    bool empty() const { return unitPassport.empty() && vehiclePassport.empty() && configuration.empty(); }
};

// readEcuIdentification (0x5A) and readDataByLocalIdentifier (0x61) answers, payload from the response
// service identifier on. Answers that carry no passport data give no rows.
PassportRows decodePassport(const AnswerPayload& payload, int unitCode);
