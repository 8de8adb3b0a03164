#pragma once

#include "decode/AnswerDispatch.h"

// Live data of the Mikas 10.3/11.3 and Mikas 7.6 units (codes 29, 43, 44): the main record 61 01, the
// second record 61 E0 and, for code 29, the misfire and knock record 61 F0 of the extra page.
namespace Mikas10Decoder {
void decodeMain(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                DecodeEffects& effects);
void decodeSecond(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                  DecodeEffects& effects);
void decodeExtra(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                 DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace Mikas10Decoder
