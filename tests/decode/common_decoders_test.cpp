/*
 * Runs whole answers through engineDispatch() and checks which grids of EngineData change and
 * which step flags come back. Unit and page go in through DecodeContext and help decide whether an
 * answer is taken. Each run() returns fresh effects, but data lives on through a test, so a later
 * call meets the rows left by earlier ones. Several tests rely on this to show what is kept and
 * what is overwritten.
 */
#include "decode/EngineDispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kNoValue = "---";
const std::string kYes = "да";
const std::string kNo = "нет";

// The program's dispatch over one window's data, grids laid out as the unit set-up does.
struct CommonDecodersTest : ::testing::Test
{
    EngineData data;
    DecodeContext ctx;

    CommonDecodersTest()
    {
        data.StringGrid2.setRowCount(18);
        data.StringGrid4.setRowCount(8);
        data.StringGrid5.setRowCount(3);
        data.StringGrid9.setRowCount(15);
        data.StringGrid10.setRowCount(21);
    }

    DecodeEffects run(std::initializer_list<uint8_t> bytes, int unit, int page)
    {
        ctx.UnitCode = unit;
        ctx.Page = page;
        DecodeEffects fx;
        engineDispatch().dispatch(AnswerPayload(bytes), ctx, data, fx);
        return fx;
    }
};

TEST_F(CommonDecodersTest, TroubleCodesReplaceTheListOnTheErrorPage)
{
    // Three bytes per record follow the count: 01 02 gives P0102, and 0x60 is its status.
    const auto fx = run({0x58, 0x02, 0x01, 0x02, 0x60, 0x04, 0x20, 0x00}, 5, 2);
    EXPECT_TRUE(fx.has(StepTroubleCodes));
    ASSERT_EQ(data.StringGrid3.size(), 2u);
    EXPECT_EQ(data.StringGrid3[0].Code, "P0102");
    EXPECT_EQ(data.StringGrid3[1].Code, "P0420");

    // One record after two: the list must shrink to a single row and not keep P0420 behind it.
    run({0x58, 0x01, 0x03, 0x00, 0x40}, 5, 2);
    ASSERT_EQ(data.StringGrid3.size(), 1u);
    EXPECT_EQ(data.StringGrid3[0].Code, "P0300");
}

TEST_F(CommonDecodersTest, NoErrorsAnswerClearsTheOldRows)
{
    run({0x58, 0x02, 0x01, 0x02, 0x60, 0x04, 0x20, 0x00}, 5, 2);
    run({0x58, 0x00}, 5, 2);
    // A count of zero yields one row with a text in Code and nothing in the other columns, so the
    // old codes are gone but the list is not empty.
    ASSERT_EQ(data.StringGrid3.size(), 1u);
    EXPECT_FALSE(data.StringGrid3[0].Code.empty());
    EXPECT_EQ(data.StringGrid3[0].Current, "");
    EXPECT_EQ(data.StringGrid3[0].Stored, "");
    EXPECT_EQ(data.StringGrid3[0].Description, "");
}

TEST_F(CommonDecodersTest, TroubleCodesOffTheErrorPageOrWithoutRecordsChangeNothing)
{
    run({0x58, 0x01, 0x01, 0x02, 0x60}, 5, 2);
    const auto before = data.StringGrid3;
    for (int page : {0, 1, 3, 4, 5})
        EXPECT_FALSE(run({0x58, 0x01, 0x03, 0x00, 0x40}, 5, page).has(StepTroubleCodes)) << page;
    // This answer announces three records and brings none. That is not a count of zero, so the
    // step is not reported and the rows stay.
    EXPECT_FALSE(run({0x58, 0x03}, 5, 2).has(StepTroubleCodes));
    EXPECT_EQ(data.StringGrid3, before);
}

TEST_F(CommonDecodersTest, IdentificationOnEveryPage)
{
    for (int page = 0; page <= 5; ++page) {
        // The closing zero byte is not part of the text, and the three letters reach no further
        // than the first field.
        const auto fx = run({0x5A, 0x80, 'X', 'T', 'A', 0}, 1, page);
        EXPECT_TRUE(fx.has(StepPassport)) << page;
        EXPECT_EQ(data.StringGrid4.at(0), "XTA");
        EXPECT_EQ(data.StringGrid4.at(7), "");
    }
    run({0x5A, 0x94, '1', '2'}, 44, 3);
    EXPECT_EQ(data.StringGrid4.at(3), "12");
}

TEST_F(CommonDecodersTest, PassportAndConfigurationRows)
{
    run({0x61, 0xA2, 'E', '1'}, 10, 3);
    EXPECT_EQ(data.StringGrid5.at(1), "E1");
    // Two bytes shown as hex, in the same row 0 that the configuration bits overwrite below.
    run({0x61, 0xE1, 0xBE, 0xEF}, 28, 3);
    EXPECT_EQ(data.StringGrid9.at(0), "BEEF");

    // The live-data record's configuration bits, also off the live pages; rows 12 to 14 only for some units.
    run({0x61, 0x01, 0x01, 0x00}, 10, 3);
    EXPECT_EQ(data.StringGrid9.at(0), kYes);
    EXPECT_EQ(data.StringGrid9.at(1), kNo);
    EXPECT_EQ(data.StringGrid9.at(12), kNoValue);
    // 0x41 has bits 0 and 6 set, where the run before had bit 0 alone. Row 12 is written for unit
    // 2; unit 10 had left it at the dashes.
    run({0x61, 0x01, 0x41, 0x00}, 2, 3);
    EXPECT_EQ(data.StringGrid9.at(12), kYes);
}

TEST_F(CommonDecodersTest, ServiceRecordsOnTheLivePagesForTheirUnits)
{
    EXPECT_TRUE(run({0x61, 0x05, 'V', 'I', 'N'}, 10, 5).has(StepServiceRecords));
    EXPECT_EQ(data.StringGrid10.at(0), "VIN");
    // Row 9 lies past the received bytes. They read as zero, so it shows a number and not a blank.
    EXPECT_EQ(data.StringGrid10.at(9), "0");

    // Each of these two runs breaks one condition, first the unit and then the page, so row 0 must
    // still hold the first text.
    EXPECT_FALSE(run({0x61, 0x05, 'A'}, 1, 5).has(StepServiceRecords));
    EXPECT_FALSE(run({0x61, 0x05, 'B'}, 10, 3).has(StepServiceRecords));
    EXPECT_EQ(data.StringGrid10.at(0), "VIN");
}

TEST_F(CommonDecodersTest, AdcCodesFillTheStoreAndTheGrid)
{
    // One value byte arrives, 0x87 giving 12,72, and the rest read as zero. Unit 10 has 13
    // entries, so row 12 is the last one written and row 13 keeps its dashes.
    const auto fx = run({0x61, 0x03, 0x87}, 10, 0);
    EXPECT_TRUE(fx.has(StepAdcGrid));
    EXPECT_EQ(data.AdcText[0], "12,72");
    EXPECT_EQ(data.StringGrid2.at(0), "12,72");
    EXPECT_EQ(data.StringGrid2.at(12), "0,000");
    EXPECT_EQ(data.StringGrid2.at(13), kNoValue);

    // A unit without this record decodes nothing, but the grid is still refreshed.
    data.AdcText[0] = "1,234";
    // The changed text turning up in row 0 shows that the grid is filled from AdcText and not from
    // the answer.
    EXPECT_TRUE(run({0x61, 0x03, 0x10}, 33, 0).has(StepAdcGrid));
    EXPECT_EQ(data.StringGrid2.at(0), "1,234");

    // 0x0100 = 256 * 5 / 1024 = 1,250.
    run({0x61, 0xE2, 0x01, 0x00}, 29, 1);
    EXPECT_EQ(data.StringGrid2.at(0), "1,250");
    EXPECT_EQ(data.StringGrid2.at(8), "0,000"); // kept from the earlier record: code 29 writes entries 0 to 7
}

} // namespace
