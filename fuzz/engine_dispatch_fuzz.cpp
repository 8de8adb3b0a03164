// Answers of an engine unit go through the frame take-out and the engine dispatch with every registered
// family decoder, for any unit code and page, one after another into the same window data (decoders keep
// state between answers). Properties: nothing reads or writes outside a store or grid, no grid grows past
// the rows its set-up gave it, the trouble-code grid keeps a row, every text is well-formed UTF-8, and an
// answer decodes the same on a copy of the data.
#include "answer/EngineAnswerFrame.h"
#include "answer/LinkFlags.h"
#include "decode/EngineDispatch.h"
#include "decode/EngineModel.h"
#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class QuietLink : public LinkFlags
{
  public:
    void setTesterPresentOk(uint8_t v) override { FUZZ_CHECK(v <= 1); }
    void setConnected(uint8_t v) override { FUZZ_CHECK(v <= 1); }
    void setSecurityGranted(uint8_t v) override { FUZZ_CHECK(v <= 1); }
    void setSecurityKey(uint32_t) override {}
    void setTimingChanged(int) override {}
    void setExtendedSession(int) override {}
    void addWriteAck() override {}
    void resetWriteAck() override {}
};

// Actuator identifiers of the engine units' lists (the MP7.0 routines test them), and a few no list has.
constexpr uint8_t kActuators[16] = {0x70, 0x17, 0x35, 0x16, 0x34, 0x01, 0x21, 0x03,
                                    0x46, 0x06, 0x23, 0x31, 0x00, 0x41, 0x42, 0xFF};

void checkTexts(const GridColumn& grid, int rows)
{
    FUZZ_CHECK(grid.rowCount() == rows);
    for (const std::string& cell : grid.cells())
        FUZZ_CHECK(isUtf8(cell));
}

// Row counts the unit set-up would give the grids; the fuzzer picks them, zero included.
struct GridRows
{
    int adc, misfire, knock, identification, passport, configuration, service;
};

void layOut(EngineData& data, const GridRows& rows)
{
    data.StringGrid2.setRowCount(rows.adc);
    data.StringGrid6.setRowCount(rows.misfire);
    data.StringGrid7.setRowCount(rows.knock);
    data.StringGrid4.setRowCount(rows.identification);
    data.StringGrid5.setRowCount(rows.passport);
    data.StringGrid9.setRowCount(rows.configuration);
    data.StringGrid10.setRowCount(rows.service);
}

bool sameData(const EngineData& a, const EngineData& b)
{
    return a.ValueText == b.ValueText && a.LimitAlarm == b.LimitAlarm && a.MisfireText == b.MisfireText &&
           a.KnockText == b.KnockText && a.AdcText == b.AdcText && a.StringGrid3 == b.StringGrid3 &&
           a.StringGrid4.cells() == b.StringGrid4.cells() && a.StringGrid5.cells() == b.StringGrid5.cells() &&
           a.StringGrid9.cells() == b.StringGrid9.cells() &&
           a.StringGrid10.cells() == b.StringGrid10.cells() && a.Label3 == b.Label3 && a.Label4 == b.Label4 &&
           a.ActuatorValue == b.ActuatorValue && a.ActuatorValueG == b.ActuatorValueG;
}

void checkData(const EngineData& data, const GridRows& rows)
{
    for (const auto& t : data.ValueText)
        FUZZ_CHECK(isUtf8(t));
    for (int alarm : data.LimitAlarm)
        FUZZ_CHECK(alarm == 0 || alarm == 1);
    for (const auto& t : data.MisfireText)
        FUZZ_CHECK(isUtf8(t));
    for (const auto& t : data.KnockText)
        FUZZ_CHECK(isUtf8(t));
    for (const auto& t : data.AdcText)
        FUZZ_CHECK(isUtf8(t));
    checkTexts(data.StringGrid2, rows.adc);
    checkTexts(data.StringGrid6, rows.misfire);
    checkTexts(data.StringGrid7, rows.knock);
    checkTexts(data.StringGrid4, rows.identification);
    checkTexts(data.StringGrid5, rows.passport);
    checkTexts(data.StringGrid9, rows.configuration);
    checkTexts(data.StringGrid10, rows.service);
    FUZZ_CHECK(!data.StringGrid3.empty());
    for (const TroubleCodeRow& row : data.StringGrid3)
        FUZZ_CHECK(isUtf8(row.Code) && isUtf8(row.Current) && isUtf8(row.Stored) && isUtf8(row.Description));
    FUZZ_CHECK(isUtf8(data.Label3) && isUtf8(data.Label4));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    // Input: unit code, page, memory block and chosen actuator, key known, seven grid row counts, up to
    // four tolerance limits (count, then condition, parameter, min, max, flag), then answers (length, bytes,
    // page turn).
    ByteReader in(input, size);
    DecodeContext ctx;
    ctx.UnitCode = in.pick(0, 48); // 47 and 48: codes no unit has
    ctx.Page = in.pick(0, 7);      // pages 6 and 7 do not exist
    // One byte: the memory block in the low half, the actuator chosen on both pages in the high half.
    const uint8_t blockAndActuator = in.byte();
    ctx.MemoryBlock = blockAndActuator % 16;
    ctx.SelectedActuator = ctx.SelectedActuatorG = kActuators[blockAndActuator / 16];
    if (in.flag())
        ctx.SecurityKey = [](uint32_t seed) { return std::optional<uint32_t>(seed ^ 0x5A5A5A5Au); };
    GridRows rows{};
    for (int* r : {&rows.adc, &rows.misfire, &rows.knock, &rows.identification, &rows.passport,
                   &rows.configuration, &rows.service})
        *r = in.pick(0, 60);

    EngineData data;
    layOut(data, rows);
    for (int i = in.pick(0, 4); i > 0; --i) {
        const auto condition = size_t(in.pick(0, enginemodel::kConditions - 1));
        const auto param = size_t(in.byte() % enginemodel::kToleranceParams);
        data.Limits.Tolerance[condition][0][param] = float(int8_t(in.byte()));
        data.Limits.Tolerance[condition][1][param] = float(in.byte());
        data.Limits.ToleranceFlag[param] = in.flag();
    }

    const AnswerDispatch& dispatch = engineDispatch();
    QuietLink link;
    while (in.remaining() > 0) {
        // One stored answer: the bytes received, in a buffer of exactly that size.
        const std::vector<uint8_t> frame = in.bytes(in.length(300));
        AnswerPayload payload;
        const auto take = EngineAnswerFrame::take(frame, frame.size(), payload);
        FUZZ_CHECK(payload.size() <= frame.size());
        if (take != EngineAnswerFrame::Take::Accepted)
            continue;
        if (in.flag())
            ctx.Page = in.pick(0, 7); // the user turned the page meanwhile
        // The same answer on a copy of the data decodes the same: a decoder keeps its state in the
        // window's data, not in hidden globals.
        EngineData twin = data;
        DecodeEffects effects;
        dispatch.dispatch(payload, ctx, data, effects);
        DecodeEffects twinEffects;
        dispatch.dispatch(payload, ctx, twin, twinEffects);
        FUZZ_CHECK(effects.Messages == twinEffects.Messages && effects.Steps == twinEffects.Steps);
        FUZZ_CHECK(sameData(data, twin));
        effects.Link.applyTo(link);
        for (const std::string& message : effects.Messages)
            FUZZ_CHECK(isUtf8(message));
        // The display steps the answer asked for.
        if (effects.has(StepAdcGrid))
            gridsteps::showAdcGrid(data);
        if (effects.has(StepMisfireGrid))
            gridsteps::showMisfireGrid(data, ctx.UnitCode);
        if (effects.has(StepKnockGrid))
            gridsteps::showKnockGrid(data, ctx.UnitCode);
        checkData(data, rows);
    }
    return 0;
}
