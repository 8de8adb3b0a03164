#pragma once

#include "decode/AnswerDispatch.h"

// Live data of the Bosch M7.9.7, Itelma M73 and M74 classic units (answer 61 01, codes 5, 6, 13, 34): one
// record; the M7.9.7 E2 (code 5) ignores its tail and places the checksum, words and test flags lower.
namespace M797Decoder {
void decode(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace M797Decoder
