/*
 * Routes one engine answer through an ordered table of rows, letting every row that matches act on
 * it. The constructor builds the table; service rows carry their decoder from the start, while the
 * data rows other than the actuator one get theirs through setDecoder. dispatch doesn't stop at
 * the first match: for each matching row it calls the decoder and then the tail. A tail copies
 * text stores of EngineData into grid columns through gridsteps, so a decoder that fills such a
 * store has to run before it.
 */
#include "decode/AnswerDispatch.h"

#include "decode/ActuatorAnswers.h"
#include "decode/ServiceAnswers.h"

#include <algorithm>

namespace {

UnitCodeSet engineCodesBut27()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 28, 29, 30, 31, 32, 33, 34, 42, 43, 44};
}

// Service rows accept every unit code and keep the default empty tail, so a match has no effect
// beyond the decoder's.
DispatchRow serviceRow(int number, PageSet pageSet, ByteSet sid, ByteSet lid, AnswerDecoder decoder)
{
    DispatchRow r;
    r.Number = number;
    r.Pages = pageSet;
    r.Sid = sid;
    r.Lid = lid;
    r.Codes = UnitCodeSet::all();
    r.Decoder = std::move(decoder);
    return r;
}

// Leaves Decoder empty, so until one is registered a match can only run the tail. With
// tailForAnyCode at true, codes limits the decoder alone: the tail also runs for units outside the
// set.
DispatchRow dataRow(int number, PageSet pageSet, ByteSet sid, ByteSet lid, UnitCodeSet codes,
                    RowTail tail = RowTail::None, bool tailForAnyCode = true)
{
    DispatchRow r;
    r.Number = number;
    r.Pages = pageSet;
    r.Sid = sid;
    r.Lid = lid;
    r.Codes = codes;
    r.Tail = tail;
    r.TailForAnyCode = tailForAnyCode;
    return r;
}

void runTail(RowTail tail, EngineData& data, int unitCode, DecodeEffects& effects)
{
    switch (tail) {
    case RowTail::None:
        break;
    case RowTail::ShowParameters:
        effects.show(StepShowParameters);
        break;
    case RowTail::AdcGrid:
        gridsteps::showAdcGrid(data);
        effects.show(StepAdcGrid);
        break;
    case RowTail::MisfireGrid:
        gridsteps::showMisfireGrid(data, unitCode);
        effects.show(StepMisfireGrid);
        break;
    case RowTail::KnockGrid:
        // The step is raised only when knock texts were copied; for isMikas11 codes this grid
        // holds misfire texts instead.
        if (gridsteps::showKnockGrid(data, unitCode))
            effects.show(StepKnockGrid);
        break;
    case RowTail::MisfireAndKnock:
        gridsteps::showMisfireGrid(data, unitCode);
        effects.show(StepMisfireGrid);
        if (gridsteps::showKnockGrid(data, unitCode))
            effects.show(StepKnockGrid);
        break;
    }
}

void copyStore(const std::string* store, int storeSize, int first, GridColumn& grid, int rows)
{
    // The smallest limit wins: 20 rows asked for, a 12-row grid and 36 texts from first 16 on give
    // 12. A first beyond the store makes n negative, so nothing is copied. Grid rows past n keep
    // their old text.
    const int n = std::min({rows, grid.rowCount(), storeSize - first});
    for (int r = 0; r < n; ++r)
        grid.set(r, store[first + r]);
}

// Picks the units whose misfire texts are split over StringGrid6 and StringGrid7; showMisfireGrid
// and showKnockGrid must use the same test.
bool isMikas11(int code)
{
    return code == ucMikas11E2 || code == ucMikas11MT || code == ucMikas11ET || code == ucMikas12;
}

} // namespace

AnswerDispatch::AnswerDispatch()
{
    using namespace ServiceAnswers;
    const PageSet allPages = pages({0, 1, 2, 3, 4, 5});
    const ByteSet r61{0x61};

    // The position in this list is the row number, because find indexes by it, so a row inserted
    // or moved here needs the same change in the Row enum. Rows can share identifiers: for unit 33
    // an answer 0x61 0x01 on page 0 reaches rows 14, 20, 23 and 35 with their decoders, in that
    // order.
    rows_ = {
        serviceRow(RowTesterPresent, kAnyPage, {0x7E}, ByteSet::any(), testerPresent),
        serviceRow(RowStartCommunication, kAnyPage, {0xC1}, ByteSet::any(), startCommunication),
        serviceRow(RowNegative, kAnyPage, {0x7F}, ByteSet::any(), negativeResponse),
        serviceRow(RowSession, kAnyPage, {0x50}, {0x83, 0x81}, diagnosticSession),
        serviceRow(RowWriteAck, kAnyPage, {0x7B}, ByteSet::any(), writeAck),
        serviceRow(RowRoutine, kAnyPage, {0x71, 0x72}, {0x20, 0x11, 0x30}, routineMessage),
        serviceRow(RowReset, kAnyPage, {0x54, 0x51}, ByteSet::any(), resetDone),
        serviceRow(RowSecurity, allPages, {0x67}, {0x01, 0x02}, securityAccess),
        // A positive timing answer counts on every page, also page 5.
        serviceRow(RowTiming, kAnyPage, {0xC3}, {0x03}, timingChanged),

        dataRow(RowLiveJanuary, kLivePages, r61, {0x01}, {1, 2, 7, 8, 9, 11, 12}),
        dataRow(RowLiveMP70, kLivePages, r61, {0x01}, {3, 4}),
        dataRow(RowLiveM797, kLivePages, r61, {0x01}, {5, 6, 13, 34}),
        dataRow(RowLiveME1797, kLivePages, r61, {0x01}, {10, 14, 28}),
        dataRow(RowLiveME1797Gaz, kLivePages, r61, {0x01}, {33}),
        dataRow(RowLiveMikas10, kLivePages, r61, {0x01}, {29, 43, 44}),
        dataRow(RowLiveMikas11E2, kLivePages, r61, {0x01}, {30}),
        dataRow(RowLiveMikas11Main, kLivePages, r61, {0x07}, {31, 32, 42}),
        // Its closing steps run for any code; the decoder decides what it writes.
        dataRow(RowLiveMikas11Extra, kLivePages, r61, {0x08}, UnitCodeSet::all()),
        dataRow(RowLiveMikas10Extra, kLivePages, r61, {0xE0}, {29, 43, 44}, RowTail::ShowParameters),
        dataRow(RowAdcGaz, kLivePages, r61, {0x01}, {33}, RowTail::AdcGrid),
        dataRow(RowAdcMikas10, kLivePages, r61, {0xE2}, {29, 43, 44}, RowTail::AdcGrid),
        dataRow(RowAdc, kLivePages, r61, {0x03},
                {1, 2, 7, 8, 9, 11, 12, 5, 6, 13, 34, 10, 14, 28, 30, 31, 32, 42}, RowTail::AdcGrid),
        dataRow(RowMisfireKnockGaz, kLivePages, r61, {0x01}, {33}, RowTail::MisfireAndKnock, false),
        dataRow(RowMisfireME1797, kLivePages, r61, {0x02}, {10, 14, 28}, RowTail::MisfireGrid),
        dataRow(RowMisfireMikas11, kLivePages, r61, {0x04}, {30, 31, 32, 42, 9}, RowTail::MisfireGrid),
        dataRow(RowKnockME1797, kLivePages, r61, {0x07}, {10, 14, 28}, RowTail::KnockGrid),
        dataRow(RowMisfireKnockMikas10, kLivePages, r61, {0xF0}, {29}, RowTail::MisfireAndKnock),
        dataRow(RowServiceRecords, kLivePages, r61, {0x05}, {5, 6, 9, 10, 13, 14, 34, 28, 30, 31, 32, 42}),
        dataRow(RowMemoryRead, kLivePages, {0x63}, ByteSet::any(), {3, 4}),
        dataRow(RowActuator, allPages, {0x70}, ByteSet::any(), engineCodesBut27()),
        dataRow(RowRoutineStartMP70, kLivePages, {0x71}, ByteSet::any(), {3, 4}),
        dataRow(RowRoutineStopMP70, kLivePages, {0x72}, ByteSet::any(), {3, 4}),
        dataRow(RowTroubleCodes, pages({2}), {0x58}, ByteSet::any(), UnitCodeSet::all()),
        dataRow(RowIdentification, allPages, {0x5A}, ByteSet::range(0x90, 0x9A).plus(0x80),
                UnitCodeSet::all()),
        dataRow(RowPassport, allPages, r61, {0xA1, 0xA2, 0xA3, 0xE1, 0xE2, 0xA0, 0x01}, UnitCodeSet::all()),
    };
    // dataRow sets no decoder, so the actuator row gets its own here; find can't return null, as
    // the table above has 35 rows.
    find(RowActuator)->Decoder = ActuatorAnswers::decode;
}

DispatchRow* AnswerDispatch::find(int number)
{
    // Numbers start at 1, so row 35 sits at index 34; zero, negative and larger numbers give null.
    if (number < 1 || number > static_cast<int>(rows_.size()))
        return nullptr;
    return &rows_[static_cast<size_t>(number - 1)];
}

const DispatchRow* AnswerDispatch::row(int number) const
{
    return const_cast<AnswerDispatch*>(this)->find(number);
}

bool AnswerDispatch::setDecoder(int number, AnswerDecoder decoder)
{
    DispatchRow* r = find(number);
    if (!r)
        return false;
    // No lock is taken, so registration has to be finished before another thread dispatches. An
    // empty decoder switches decoding off but leaves the tail active.
    r->Decoder = std::move(decoder);
    return true;
}

void AnswerDispatch::dispatch(const AnswerPayload& payload, const DecodeContext& ctx, EngineData& data,
                              DecodeEffects& effects) const
{
    const uint8_t sid = payload.sid();
    const uint8_t lid = payload.lid();
    for (const DispatchRow& r : rows_) {
        if (!r.Sid.contains(sid) || !r.Lid.contains(lid))
            continue;
        // Read anew for each row, so with LivePage set a page change during an answer affects the
        // remaining rows. The range test precedes the shift because shifting by a negative count
        // or by 32 and more is undefined; such a page matches no row, not even one with kAnyPage.
        const int page = ctx.page();
        if (page < 0 || page > 31 || !((r.Pages >> page) & 1u))
            continue;
        const bool decodes = r.Codes.contains(ctx.UnitCode);
        // Calling an empty std::function would throw, and a row may still lack its decoder.
        if (decodes && r.Decoder)
            r.Decoder(payload, ctx, data, effects);
        // RowMisfireKnockGaz sets the flag to false: it listens to 0x61 0x01, which live rows of
        // other units use too, and their answers would otherwise refresh the misfire and knock
        // grids.
        if (decodes || r.TailForAnyCode)
            runTail(r.Tail, data, ctx.UnitCode, effects);
    }
}

namespace gridsteps {

void showAdcGrid(EngineData& data)
{
    copyStore(data.AdcText.data(), enginemodel::kAdcTexts, 0, data.StringGrid2, data.StringGrid2.rowCount());
}

void showMisfireGrid(EngineData& data, int unitCode)
{
    if (isMikas11(unitCode)) {
        // These units have no knock grid: it carries the misfire texts 16 to 35.
        copyStore(data.MisfireText.data(), enginemodel::kMisfireTexts, 0, data.StringGrid6, 16);
        copyStore(data.MisfireText.data(), enginemodel::kMisfireTexts, 16, data.StringGrid7, 20);
        return;
    }
    copyStore(data.MisfireText.data(), enginemodel::kMisfireTexts, 0, data.StringGrid6,
              data.StringGrid6.rowCount());
}

bool showKnockGrid(EngineData& data, int unitCode)
{
    // Copying here would overwrite the misfire texts that showMisfireGrid puts into StringGrid7.
    if (isMikas11(unitCode))
        return false;
    copyStore(data.KnockText.data(), enginemodel::kKnockTexts, 0, data.StringGrid7,
              data.StringGrid7.rowCount());
    return true;
}

} // namespace gridsteps
