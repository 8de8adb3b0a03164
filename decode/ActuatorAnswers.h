#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "decode/DecodeContext.h"
#include "decode/EngineModel.h"

// Positive answers to input-output control (0x70): the state text under the actuator list of the page
// shown (Label3 on the list page, Label4 on the graph page) and the value the step buttons go on from. A
// hand-back the unit answered shows on the label of the page that chose that actuator, whatever page shows.
namespace ActuatorAnswers {
void decode(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
} // namespace ActuatorAnswers
