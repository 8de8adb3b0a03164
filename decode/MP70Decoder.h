#pragma once

#include "decode/AnswerDispatch.h"

// The Bosch MP7.0 units (codes 3 and 4): live data (61 01), the one-byte memory reads behind the ADC grid
// (63, placed by the memory block of the read) and the answers to the actuator test routines (71, 72).
namespace MP70Decoder {
void decodeLive(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                DecodeEffects& effects);
void decodeMemoryRead(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                      DecodeEffects& effects);
void decodeRoutine(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                   DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace MP70Decoder
