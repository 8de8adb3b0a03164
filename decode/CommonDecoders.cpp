/*
 * Adapts the separate decode functions to the dispatch's decoder signature. Each adapter decodes
 * the payload for the unit, leaves the data alone when nothing comes back, and otherwise stores
 * the rows. Except for the ADC texts, it then asks for a display step.
 */
#include "decode/CommonDecoders.h"

#include "decode/AdcCodes.h"
#include "decode/Passport.h"
#include "decode/ServiceRecords.h"
#include "decode/TroubleCodes.h"

namespace {

// Only the listed rows change; the rest of the column keeps its text from earlier answers.
void writeColumn(GridColumn& grid, const std::vector<CellWrite>& rows)
{
    for (const auto& r : rows)
        grid.set(r.row, r.text);
}

} // namespace

namespace CommonDecoders {

void troubleCodes(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    auto rows = decodeTroubleCodes(payload, ctx.UnitCode);
    if (!rows)
        return;
    // Replaces the whole grid, so codes from an earlier answer don't linger as they would with
    // writeColumn.
    data.StringGrid3 = std::move(*rows);
    fx.show(StepTroubleCodes);
}

void passport(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects& fx)
{
    const PassportRows rows = decodePassport(payload, ctx.UnitCode);
    if (rows.empty())
        return;
    writeColumn(data.StringGrid4, rows.unitPassport);
    writeColumn(data.StringGrid5, rows.vehiclePassport);
    writeColumn(data.StringGrid9, rows.configuration);
    fx.show(StepPassport);
}

void serviceRecords(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                    DecodeEffects& fx)
{
    const auto rows = decodeServiceRecords(payload, ctx.UnitCode);
    if (rows.empty())
        return;
    writeColumn(data.StringGrid10, rows);
    fx.show(StepServiceRecords);
}

void adcCodes(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data, DecodeEffects&)
{
    // Rows outside the store are skipped, as indexing past the end of AdcText would be undefined.
    for (const auto& entry : decodeAdcCodes(payload, ctx.UnitCode))
        if (entry.row >= 0 && entry.row < int(data.AdcText.size()))
            data.AdcText[size_t(entry.row)] = entry.text;
}

} // namespace CommonDecoders
