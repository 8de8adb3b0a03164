#pragma once

#include "decode/AnswerDispatch.h"

// The one record (61 01) of the Bosch ME17.9.7 of the GAZ and UAZ cars (code 33), read in three steps: the
// value texts, the ADC texts, the misfire and knock texts. Each step's grid refresh belongs to its row.
namespace ME1797GazDecoder {
void decodeLive(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                DecodeEffects& effects);
void decodeAdc(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
               DecodeEffects& effects);
void decodeMisfireKnock(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                        DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace ME1797GazDecoder
