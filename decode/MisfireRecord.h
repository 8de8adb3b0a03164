#pragma once

#include "decode/AnswerDispatch.h"

// Misfire-monitoring record (answer 61 04) of the Mikas 11 and 12 units (codes 30, 31, 32, 42) and of the
// January 7.2 (code 9), into MisfireText. The grid step that follows belongs to the dispatch row.
namespace MisfireRecord {
void decode(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);
} // namespace MisfireRecord
