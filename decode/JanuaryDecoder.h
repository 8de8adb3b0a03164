#pragma once

#include "decode/AnswerDispatch.h"

// Live data of the Bosch M1.5.4, January 5.1/7.2 and Itelma VS5.1 units (answer 61 01, codes 1, 2, 7, 8,
// 9, 11, 12): R83 layout for 1, 7, 11, E2 layout for 2, 8, 9, 12, with two more fields for 9.
namespace JanuaryDecoder {
void decode(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace JanuaryDecoder
