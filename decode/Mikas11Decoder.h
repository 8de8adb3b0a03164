#pragma once

#include "decode/AnswerDispatch.h"

// Live data of the Mikas 11 and 12 units (codes 30, 31, 32, 42): one main record (answer 61 01 of code 30,
// 61 07 of the others) and the additional record 61 08 of codes 31, 32 and 42. The checksum, fault count and
// cylinder charge of the main record move up as the additional record of the unit grows.
namespace Mikas11Decoder {
void decodeMain(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                DecodeEffects& effects);
// Runs the tolerance check and the refresh for any unit code; writes slots only for 31, 32 and 42.
void decodeExtra(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                 DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace Mikas11Decoder
