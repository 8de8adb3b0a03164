/*
 * Checks which decoder rows the dispatcher runs for an answer, in what order, and which refresh
 * steps it asks for, depending on the answer's leading bytes, the unit code and the page. The
 * fixture swaps real decoders for ones that record their row number, and rowsFor sends one answer
 * and returns that record. The decoded data itself is not looked at. The last tests cover a page
 * that changes in the middle of a dispatch and row numbers outside the table.
 */
#include "DecodeFixture.h"

#include <algorithm>
#include <set>

namespace {

// Every data row gets a decoder that notes its row number, so a test sees which rows acted.
struct DispatchRows : DecodeFixture
{
    std::vector<int> called;

    // The row is captured by value because the loop variable moves on, and this is captured so the
    // record lands in called. The replacements set no steps, so steps seen by a test were added
    // outside them. Rows before RowLiveJanuary and the actuator row are not replaced and therefore
    // never show up in called.
    DispatchRows()
    {
        for (int row = AnswerDispatch::RowLiveJanuary; row <= AnswerDispatch::RowCount; ++row) {
            if (row == AnswerDispatch::RowActuator)
                continue;
            dispatch.setDecoder(row, [this, row](const AnswerPayload&, const DecodeContext&, EngineData&,
                                                 DecodeEffects&) { called.push_back(row); });
        }
    }

    std::vector<int> rowsFor(std::initializer_list<uint8_t> answer, int unit, int page,
                             unsigned* steps = nullptr)
    {
        // The record would otherwise pile up over the loops that call this many times within one
        // test.
        called.clear();
        DecodeEffects fx = run(answer, unit, page);
        if (steps)
            *steps = fx.Steps;
        return called;
    }
};

using Rows = std::vector<int>;
constexpr int kJanuaryCodes[] = {1, 2, 7, 8, 9, 11, 12};

TEST_F(DispatchRows, LiveRecordOfEachFamilyOnEveryLivePage)
{
    struct Case
    {
        std::vector<int> codes;
        Rows rows;
    };
    // Rows are compared in running order, and one answer may run several: code 33 runs 14, 20, 23
    // and then 35. Codes 31, 32 and 42 run row 35 alone, yet still get the ADC grid step.
    const Case cases[] = {
        {{1, 2, 7, 8, 9, 11, 12}, {10, 35}},
        {{3, 4}, {11, 35}},
        {{5, 6, 13, 34}, {12, 35}},
        {{10, 14, 28}, {13, 35}},
        {{33}, {14, 20, 23, 35}},
        {{29, 43, 44}, {15, 35}},
        {{30}, {16, 35}},
        {{31, 32, 42}, {35}}, // their live record is 61 07
    };
    for (const Case& c : cases)
        for (int code : c.codes)
            for (int page : {0, 1, 4, 5}) {
                unsigned steps = 0;
                EXPECT_EQ(rowsFor({0x61, 0x01, 0x00}, code, page, &steps), c.rows)
                    << code << " page " << page;
                // The ADC grid is refreshed after every 61 01, whatever the unit.
                EXPECT_TRUE(steps & StepAdcGrid) << code;
            }
}

TEST_F(DispatchRows, LiveRecordOnTroubleAndPassportPagesOnlyFillsTheConfiguration)
{
    for (int code : kJanuaryCodes)
        for (int page : {2, 3}) {
            unsigned steps = 0;
            // On page 0 the same answer runs rows 10 and 35 for these codes; here row 10 drops out
            // and the grid step goes with it.
            EXPECT_EQ(rowsFor({0x61, 0x01}, code, page, &steps), Rows{35}) << code << " page " << page;
            EXPECT_EQ(steps, 0u);
        }
    EXPECT_EQ(rowsFor({0x61, 0x01}, 33, 2), Rows{35});
}

// One answer can lead to different rows: 61 07 runs row 17 for code 31 but row 26 for code 10. Row
// 35 is not tied to 61 01 either, since 61 E2 runs it too, even on page 3.
TEST_F(DispatchRows, RowsSharingAnAnswer)
{
    for (int code : {31, 32, 42})
        EXPECT_EQ(rowsFor({0x61, 0x07}, code, 0), (Rows{17})) << code;
    for (int code : {10, 14, 28})
        EXPECT_EQ(rowsFor({0x61, 0x07}, code, 4), (Rows{26})) << code;
    EXPECT_EQ(rowsFor({0x61, 0xE2}, 28, 0), (Rows{35}));
    EXPECT_EQ(rowsFor({0x61, 0xE2}, 29, 0), (Rows{21, 35}));
    EXPECT_EQ(rowsFor({0x61, 0xE2}, 28, 3), (Rows{35}));
}

TEST_F(DispatchRows, AdditionalRecordRunsItsClosingStepsForAnyCode)
{
    for (int code : {30, 31, 7, 10})
        EXPECT_EQ(rowsFor({0x61, 0x08}, code, 1), Rows{18}) << code;
    unsigned steps = 0;
    // Code 7 has no decoder for this record, but the step to show the parameters is still set, and
    // it is the only one.
    EXPECT_EQ(rowsFor({0x61, 0xE0}, 7, 0, &steps), Rows{});
    EXPECT_EQ(steps, unsigned{StepShowParameters});
    EXPECT_EQ(rowsFor({0x61, 0xE0}, 44, 0), Rows{19});
}

TEST_F(DispatchRows, GridRecordsAndTheirRefreshes)
{
    struct Case
    {
        uint8_t lid;
        int code;
        Rows rows;
        unsigned steps;
    };
    // Steps are compared as a whole, so an extra refresh fails as surely as a missing one. Refresh
    // and decoding are gated separately: 0xF0 with code 29 runs row 27 and refreshes both grids,
    // while code 30 runs nothing and refreshes the misfire grid alone.
    const Case cases[] = {
        {0x03, 7, {22}, StepAdcGrid},
        {0x03, 3, {}, StepAdcGrid}, // refreshed though not decoded
        {0x02, 10, {24}, StepMisfireGrid},
        {0x02, 7, {}, StepMisfireGrid},
        {0x04, 9, {25}, StepMisfireGrid},
        {0x04, 42, {25}, StepMisfireGrid},
        {0x07, 10, {26}, StepKnockGrid},
        {0x07, 31, {17}, 0}, // the knock grid there continues the misfire grid
        {0x07, 7, {}, StepKnockGrid},
        {0xF0, 29, {27}, StepMisfireGrid | StepKnockGrid},
        {0xF0, 30, {}, StepMisfireGrid},
        {0x05, 9, {28}, 0},
        {0x05, 7, {}, 0},
    };
    for (const Case& c : cases) {
        unsigned steps = 0;
        EXPECT_EQ(rowsFor({0x61, c.lid}, c.code, 4, &steps), c.rows) << int(c.lid) << " code " << c.code;
        EXPECT_EQ(steps, c.steps) << int(c.lid) << " code " << c.code;
        // None of them acts on the trouble-code or passport page.
        EXPECT_EQ(rowsFor({0x61, c.lid}, c.code, 2, &steps), Rows{}) << int(c.lid);
        EXPECT_EQ(steps, 0u);
    }
}

TEST_F(DispatchRows, PageAndCodeGatesOfTheOtherRows)
{
    EXPECT_EQ(rowsFor({0x58, 0x00}, 7, 2), Rows{33});
    EXPECT_EQ(rowsFor({0x58, 0x00}, 7, 0), Rows{});
    EXPECT_EQ(rowsFor({0x58, 0x00}, 7, 3), Rows{});
    // These answers ignore the page, unlike 58, which acts on page 2 but not on 0 or 3. The second
    // byte still counts: 5A 80 runs row 34 and 5A 81 runs nothing.
    for (int page : {0, 1, 2, 3, 4, 5}) {
        EXPECT_EQ(rowsFor({0x5A, 0x80}, 7, page), Rows{34});
        EXPECT_EQ(rowsFor({0x5A, 0x94}, 29, page), Rows{34});
        EXPECT_EQ(rowsFor({0x61, 0xA2}, 7, page), Rows{35});
    }
    EXPECT_EQ(rowsFor({0x5A, 0x81}, 7, 3), Rows{});
    EXPECT_EQ(rowsFor({0x63, 0x40}, 3, 0), Rows{29});
    EXPECT_EQ(rowsFor({0x63, 0x40}, 3, 2), Rows{});
    EXPECT_EQ(rowsFor({0x63, 0x40}, 5, 0), Rows{});
    EXPECT_EQ(rowsFor({0x71, 0x10}, 4, 1), Rows{31});
    EXPECT_EQ(rowsFor({0x72, 0x10}, 3, 5), Rows{32});
    EXPECT_EQ(rowsFor({0x71, 0x10}, 10, 0), Rows{});
    EXPECT_EQ(rowsFor({0x62, 0x01}, 7, 0), Rows{});
}

TEST_F(DispatchRows, PageIsReadAgainAtEveryGate)
{
    // A page change between rows is seen by the later rows.
    std::atomic<int> page{0};
    // The dispatcher reads the page through this pointer, so the local variable has to outlive the
    // dispatch call.
    ctx.LivePage = &page;
    dispatch.setDecoder(AnswerDispatch::RowLiveJanuary,
                        [&](const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&) {
                            called.push_back(10);
                            page = 2;
                        });
    called.clear();
    DecodeEffects fx;
    ctx.UnitCode = 7;
    dispatch.dispatch(AnswerPayload{0x61, 0x01}, ctx, data, fx);
    EXPECT_EQ(called, (Rows{10, 35}));
    // With the page fixed at 0 this step would be set. Row 10 has moved to page 2 by then, so the
    // refresh is dropped, while row 35 still runs because it does not depend on the page.
    EXPECT_FALSE(fx.Steps & StepAdcGrid);
}

TEST_F(DecodeFixture, UnknownRowsAreRefused)
{
    // Rows are numbered from 1 to 35, so 0 and 36 are the nearest numbers outside on either side.
    EXPECT_FALSE(dispatch.setDecoder(0, {}));
    EXPECT_FALSE(dispatch.setDecoder(36, {}));
    EXPECT_EQ(dispatch.row(36), nullptr);
    ASSERT_NE(dispatch.row(35), nullptr);
    EXPECT_EQ(dispatch.row(35)->Number, 35);
    // Lookup by number and the number stored in the row must agree for the whole table, or a
    // decoder could be set on the wrong row.
    for (int n = 1; n <= AnswerDispatch::RowCount; ++n)
        EXPECT_EQ(dispatch.row(n)->Number, n);
}

} // namespace
