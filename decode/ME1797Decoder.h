#pragma once

#include "answer/FieldTable.h"
#include "decode/AnswerDispatch.h"

#include <span>

// Records of the Bosch ME17.9.7, Itelma M74 and M75 units (codes 10, 14, 28): live data (61 01), misfire
// data (61 02) and knock data (61 07). The grid steps that follow the last two belong to their dispatch rows.
namespace ME1797Decoder {
void decodeLive(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                DecodeEffects& effects);
void decodeMisfire(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                   DecodeEffects& effects);
void decodeKnock(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                 DecodeEffects& effects);
void registerIn(AnswerDispatch& dispatch);

// What a live record of this design holds besides its table's rows: the cylinder filling's slot and the
// air-flow and engine-speed words it comes from (speed in quarter revolutions), and the slots of the
// engine speed and the idle flag that the record's conditions are taken from.
struct LiveExtras
{
    int FillingSlot;
    uint16_t AirFlowAt;
    uint16_t SpeedAt;
    int SpeedSlot;
    int IdleSlot;
};
void decodeLiveRecord(std::span<const FieldRow> table, const LiveExtras& extras, const AnswerPayload& payload,
                      EngineData& data, DecodeEffects& effects);
} // namespace ME1797Decoder
