#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "decode/DecodeContext.h"
#include "decode/EngineModel.h"
#include "link/TUnitCode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// A set of byte values (service or local identifiers).
class ByteSet
{
  public:
    constexpr ByteSet() = default;
    constexpr ByteSet(std::initializer_list<uint8_t> values)
    {
        for (uint8_t v : values)
            words_[v >> 6] |= uint64_t{1} << (v & 63);
    }
    static constexpr ByteSet any()
    {
        ByteSet s;
        for (auto& w : s.words_)
            w = ~uint64_t{0};
        return s;
    }
    static constexpr ByteSet range(uint8_t first, uint8_t last)
    {
        ByteSet s;
        for (unsigned v = first; v <= last; ++v)
            s.words_[v >> 6] |= uint64_t{1} << (v & 63);
        return s;
    }
    constexpr ByteSet plus(uint8_t v) const
    {
        ByteSet s = *this;
        s.words_[v >> 6] |= uint64_t{1} << (v & 63);
        return s;
    }
    constexpr bool contains(uint8_t v) const { return (words_[v >> 6] >> (v & 63)) & 1u; }

  private:
    std::array<uint64_t, 4> words_{};
};

// Pages of the engine window, as a bit mask.
using PageSet = unsigned;
constexpr PageSet pages(std::initializer_list<int> list)
{
    PageSet s = 0;
    for (int p : list)
        s |= 1u << p;
    return s;
}
constexpr PageSet kAnyPage = ~0u;
constexpr PageSet kLivePages = (1u << 0) | (1u << 1) | (1u << 4) | (1u << 5);

// A decoder: reads the payload, writes the model's data, reports the rest as effects.
using AnswerDecoder =
    std::function<void(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&)>;

// What a row does after its decoder, for any unit code or only for the codes it decodes.
enum class RowTail : uint8_t { None, ShowParameters, AdcGrid, MisfireGrid, KnockGrid, MisfireAndKnock };

struct DispatchRow
{
    int Number = 0; // place in the dispatch order
    PageSet Pages = kAnyPage;
    ByteSet Sid;
    ByteSet Lid = ByteSet::any();
    UnitCodeSet Codes;     // codes the decoder runs for
    AnswerDecoder Decoder; // empty until a decoder is registered
    RowTail Tail = RowTail::None;
    bool TailForAnyCode = true;
};

// The engine answer dispatch: rows tried in order, each gated by page, service identifier, local
// identifier and unit code; several rows may act on one answer. Family decoders register into their rows.
class AnswerDispatch
{
  public:
    // The engine table with the service, security, timing and actuator rows built in; the data rows
    // wait for their decoders.
    AnswerDispatch();

    // Row numbers of the table.
    enum Row : int {
        RowTesterPresent = 1,
        RowStartCommunication,
        RowNegative,
        RowSession,
        RowWriteAck,
        RowRoutine,
        RowReset,
        RowSecurity,
        RowTiming,
        RowLiveJanuary = 10,
        RowLiveMP70,
        RowLiveM797,
        RowLiveME1797,
        RowLiveME1797Gaz,
        RowLiveMikas10,
        RowLiveMikas11E2,
        RowLiveMikas11Main,
        RowLiveMikas11Extra,
        RowLiveMikas10Extra,
        RowAdcGaz = 20,
        RowAdcMikas10,
        RowAdc,
        RowMisfireKnockGaz = 23,
        RowMisfireME1797,
        RowMisfireMikas11,
        RowKnockME1797,
        RowMisfireKnockMikas10,
        RowServiceRecords = 28,
        RowMemoryRead,
        RowActuator,
        RowRoutineStartMP70,
        RowRoutineStopMP70,
        RowTroubleCodes = 33,
        RowIdentification,
        RowPassport,
        RowCount = 35
    };

    // Puts a decoder into a row (replacing what it held). Returns false for an unknown row number.
    bool setDecoder(int row, AnswerDecoder decoder);
    const DispatchRow* row(int number) const;

    // Runs every matching row in order. The caller holds the model lock for data.
    void dispatch(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                  DecodeEffects& effects) const;

  private:
    std::vector<DispatchRow> rows_;
    DispatchRow* find(int number);
};

// Copies a grid store into its grid, as far as both reach (the synchronised grid steps).
namespace gridsteps {
void showAdcGrid(EngineData& data);
void showMisfireGrid(EngineData& data, int unitCode);
// False where the knock grid is not the knock texts' (it continues the misfire grid for Mikas 11 and 12).
bool showKnockGrid(EngineData& data, int unitCode);
} // namespace gridsteps
