#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "decode/DecodeContext.h"
#include "decode/EngineModel.h"

// The answers that change the link flags or show a short message: tester present, start communication,
// negative responses, diagnostic session, write acknowledgement, routines, resets, security access and
// timing parameters. They write no window data; everything they do is in the effects.
namespace ServiceAnswers {
void testerPresent(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void startCommunication(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void negativeResponse(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void diagnosticSession(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void writeAck(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void routineMessage(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void resetDone(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void securityAccess(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
void timingChanged(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&);
} // namespace ServiceAnswers
