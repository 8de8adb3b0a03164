#pragma once

#include "answer/AnswerPayload.h"
#include "decode/EngineModel.h"

#include <optional>
#include <vector>

// The trouble-code grid's rows for a readDiagnosticTroubleCodesByStatus answer (payload from the response
// service identifier on). No value when the payload is not such an answer or its count byte is
// missing: the grid keeps what it shows. A "no codes" answer gives one row with the no-errors text.
// Column 0 is the table's "P" code text when the unit's table holds the code, else the bare hex digits.
std::optional<std::vector<TroubleCodeRow>> decodeTroubleCodes(const AnswerPayload& payload, int unitCode);
