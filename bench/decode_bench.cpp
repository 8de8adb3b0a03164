// One live-data block through the engine answer dispatch: a family decoder driven by a field table,
// the engine conditions and the tolerance check of all checked parameters.
#include "answer/DecodeTexts.h"
#include "answer/FieldTable.h"
#include "decode/AnswerDispatch.h"
#include "decode/EngineConditions.h"
#include "decode/EngineDispatch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace field;
using decodetexts::kNo;
using decodetexts::kYes;

// A record of the size and kind of the first engine family's live data (12 numbers, 5 words, a checksum,
// 16 flags).
constexpr auto kRows = [] {
    std::array<FieldRow, 34> rows{
        integer(0, u8(10), {.Bias = -40}),
        fixed(1, s8(11), {.Div = 256}, 4, 3),
        integer(2, u8(12)),
        integer(3, u8(13), {.Mul = 40}),
        integer(4, u8(14), {.Mul = 10}),
        integer(5, u8(15)),
        integer(6, u8(16)),
        fixed(7, u8(17), {.Bias = 128, .Div = 256}, 4, 3),
        fixed(8, s8(18), {.Mul = 0.5}, 4, 1),
        integer(9, u8(19)),
        fixed(10, u8(20), {.Mul = 0.05, .Add = 5.2}, 3, 1),
        integer(11, u8(21), {.Mul = 10}),
        fixed(12, le16(22), {.Mul = 0.008}, 5, 2),
        fixed(13, le16(24), {.Mul = 0.1}, 5, 1),
        fixed(14, le16(26), {.Div = 6}, 6, 2),
        fixed(15, le16(28), {.Mul = 0.02}, 5, 2),
        fixed(16, le16(30), {.Div = 128}, 5, 2),
        hex(33, le16(32)),
    };
    for (int b = 0; b < 16; ++b)
        rows[static_cast<size_t>(18 + b)] = bit(17 + b, static_cast<uint16_t>(4 + b / 8), b % 8, kYes, kNo);
    return rows;
}();

void decodeRecord(const AnswerPayload& p, const DecodeContext&, EngineData& data, DecodeEffects& fx)
{
    FieldTable::apply(kRows, p, data.ValueText);
    finishLiveRecord(data, fx, EngineConditions::fromSpeed(data.ValueText[3], data.ValueText[18] == kYes));
}

// Grids sized for the live and extra pages and every checked parameter's idle tolerance on, 0..100.
void checkEveryParameter(EngineData& data)
{
    data.StringGrid9.setRowCount(15);
    data.StringGrid2.setRowCount(18);
    data.StringGrid6.setRowCount(24);
    data.StringGrid7.setRowCount(12);
    for (int k = 0; k < enginemodel::kCheckedParams; ++k) {
        data.Limits.ToleranceFlag[static_cast<size_t>(k)] = 1;
        data.Limits.Tolerance[ConditionIdle][0][static_cast<size_t>(k)] = 0.0f;
        data.Limits.Tolerance[ConditionIdle][1][static_cast<size_t>(k)] = 100.0f;
    }
}

// A live block (61 01) of 38 bytes with a few values set; the 16-bit value 1000 at valueAt.
AnswerPayload liveBlock(size_t valueAt)
{
    std::vector<uint8_t> bytes(38, 0);
    bytes[0] = 0x61;
    bytes[1] = 0x01;
    bytes[4] = 0x02;
    bytes[10] = 0x7D;
    bytes[13] = 0x14;
    bytes[valueAt] = 0xE8;
    bytes[valueAt + 1] = 0x03;
    return AnswerPayload(bytes);
}

void LiveBlock(benchmark::State& state)
{
    AnswerDispatch dispatch;
    dispatch.setDecoder(AnswerDispatch::RowLiveJanuary, decodeRecord);
    EngineData data;
    checkEveryParameter(data);
    const AnswerPayload payload = liveBlock(22);
    DecodeContext ctx;
    ctx.UnitCode = 7;
    ctx.Page = 0;
    for (auto _ : state) {
        DecodeEffects fx;
        dispatch.dispatch(payload, ctx, data, fx);
        benchmark::DoNotOptimize(fx.Steps);
        benchmark::DoNotOptimize(data.LimitAlarm.data());
    }
}
BENCHMARK(LiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// A full live record (61 01) of 0x5A bytes at 800 rpm, the speed byte in 40 rpm steps, the idle flag set.
AnswerPayload idleRecord(size_t length, size_t speedAt, size_t idleAt, uint8_t idleFlag)
{
    std::vector<uint8_t> bytes(length, 0x5A);
    bytes[0] = 0x61;
    bytes[1] = 0x01;
    bytes[speedAt] = 20;
    bytes[idleAt] = idleFlag;
    return AnswerPayload(bytes);
}

// A block through the program's dispatch as the unit sends it, every checked parameter's tolerance on.
// `before`, when given, is dispatched once first (a record the measured one builds on).
void programDispatch(benchmark::State& state, const AnswerPayload& payload, int unitCode,
                     const AnswerPayload* before = nullptr)
{
    EngineData data;
    checkEveryParameter(data);
    DecodeContext ctx;
    ctx.UnitCode = unitCode;
    ctx.Page = 0;
    const AnswerDispatch& dispatch = engineDispatch();
    if (before) {
        DecodeEffects fx;
        dispatch.dispatch(*before, ctx, data, fx);
    }
    for (auto _ : state) {
        DecodeEffects fx;
        dispatch.dispatch(payload, ctx, data, fx);
        benchmark::DoNotOptimize(fx.Steps);
        benchmark::DoNotOptimize(data.LimitAlarm.data());
    }
}

// The same block with the real decoder of the January 5.1 E2 unit (its configuration rows and ADC
// refresh included).
void JanuaryLiveBlock(benchmark::State& state)
{
    programDispatch(state, liveBlock(24), 8);
}
BENCHMARK(JanuaryLiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// The full record of the Bosch M7.9.7 E3 unit (72 data bytes: 61 values, two words of the page, the
// cycle air charge) at idle.
void M797LiveBlock(benchmark::State& state)
{
    programDispatch(state, idleRecord(74, 9, 64, 0x01), 6);
}
BENCHMARK(M797LiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// The longest MP7.0 record (EURO3, 85 bytes: 39 numbers, 37 flags, two words of the page and the
// cylinder filling) at idle.
void MP70LiveBlock(benchmark::State& state)
{
    programDispatch(state, idleRecord(85, 17, 32, 0x02), 4);
}
BENCHMARK(MP70LiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// A record of `length` bytes, 61 01 in front, the engine speed word 0C 80 (800 rpm) at speedAt and 0x49
// elsewhere, which sets the idle flag of both ME17.9.7 layouts, so the idle limits are checked.
AnswerPayload me1797Record(size_t length, size_t speedAt)
{
    std::vector<uint8_t> bytes(length, 0x49);
    bytes[0] = 0x61;
    bytes[1] = 0x01;
    bytes[speedAt] = 0x0C;
    bytes[speedAt + 1] = 0x80;
    return AnswerPayload(bytes);
}

// The ME17.9.7 family's record: 68 values, 33 of them flags, and the cycle air charge.
void ME1797LiveBlock(benchmark::State& state)
{
    programDispatch(state, me1797Record(60, 6), 10);
}
BENCHMARK(ME1797LiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// The GAZ unit's one record: 71 values, 11 ADC, 12 misfire and 12 knock texts, four grid refreshes.
void ME1797GazLiveBlock(benchmark::State& state)
{
    programDispatch(state, me1797Record(117, 2), 33);
}
BENCHMARK(ME1797GazLiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// The main record of the Mikas 7.6 (53 bytes: nineteen flags, 21 values, the filling) at idle.
void Mikas10LiveBlock(benchmark::State& state)
{
    std::vector<uint8_t> bytes(53, 0x5A);
    bytes[0] = 0x61;
    bytes[1] = 0x01;
    bytes[14] = 0x02; // idle flag
    bytes[18] = 0x03; // 850 rpm
    bytes[19] = 0x52;
    programDispatch(state, AnswerPayload(bytes), 44);
}
BENCHMARK(Mikas10LiveBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// A Mikas 11 ET record at idle: 850 rpm on a set point of 850 (raw 1700 in bytes 2-3 and 37-38).
AnswerPayload mikas11Record(uint8_t lid, size_t length)
{
    std::vector<uint8_t> bytes(length, 0x5A);
    bytes[0] = 0x61;
    bytes[1] = lid;
    if (lid == 0x07) {
        bytes[2] = bytes[37] = 0xA4;
        bytes[3] = bytes[38] = 0x06;
    }
    return AnswerPayload(bytes);
}

// The main record (64 bytes: 27 numbers, 12 flags, the checksum, the fault count and the cylinder charge).
void Mikas11MainBlock(benchmark::State& state)
{
    programDispatch(state, mikas11Record(0x07, 64), 32);
}
BENCHMARK(Mikas11MainBlock)->Repetitions(9)->ReportAggregatesOnly(true);

// The additional record of the electric throttle units (30 bytes: 25 slots), after a main record at idle.
void Mikas11ExtraBlock(benchmark::State& state)
{
    const AnswerPayload main = mikas11Record(0x07, 64);
    programDispatch(state, mikas11Record(0x08, 30), 32, &main);
}
BENCHMARK(Mikas11ExtraBlock)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
