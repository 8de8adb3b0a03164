#pragma once

#include "engine/decode/AnswerDispatch.h"

// Records of the Bosch ME17.9.7, Itelma M74 and M75 units (codes 10, 14, 28): live data (61 01), misfire
// data (61 02) and knock data (61 07). The grid steps that follow the last two belong to their dispatch rows.
namespace ME1797Decoder {
void decodeLive(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void decodeMisfire(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void decodeKnock(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace ME1797Decoder
