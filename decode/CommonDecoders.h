#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "decode/DecodeContext.h"
#include "decode/EngineModel.h"

// The trouble-code, identification and passport, service-record and ADC decoders in the dispatch's form:
// each writes its rows into the window's data and asks for the display step that shows them.
namespace CommonDecoders {
void troubleCodes(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                  DecodeEffects& fx);
void passport(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx);
void serviceRecords(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                    DecodeEffects& fx);
// Into the ADC text store; the dispatch row's grid step copies it into the grid.
void adcCodes(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx);
} // namespace CommonDecoders
