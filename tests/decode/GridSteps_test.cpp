/*
 * Checks how decoded ADC, misfire and knock texts reach the string grids. The copy tests fill the
 * stores with numbered texts and set the grids' row counts before calling the grid steps, because
 * a copy ends with the shorter of grid and store.
 */
#include "decode/AnswerDispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The letter names the store and the number its index, so a grid cell shows which source row
// reached it.
EngineData withStores()
{
    EngineData d;
    for (int i = 0; i < enginemodel::kMisfireTexts; ++i)
        d.MisfireText[static_cast<size_t>(i)] = "m" + std::to_string(i);
    for (int i = 0; i < enginemodel::kKnockTexts; ++i)
        d.KnockText[static_cast<size_t>(i)] = "k" + std::to_string(i);
    for (int i = 0; i < enginemodel::kAdcTexts; ++i)
        d.AdcText[static_cast<size_t>(i)] = "a" + std::to_string(i);
    return d;
}

TEST(GridSteps, CopyAsFarAsTheGridReaches)
{
    EngineData d = withStores();
    d.StringGrid2.setRowCount(18);
    d.StringGrid6.setRowCount(35);
    d.StringGrid7.setRowCount(33);
    gridsteps::showAdcGrid(d);
    gridsteps::showMisfireGrid(d, 10);
    EXPECT_TRUE(gridsteps::showKnockGrid(d, 29));
    EXPECT_EQ(d.StringGrid2.at(17), "a17");
    EXPECT_EQ(d.StringGrid6.at(34), "m34");
    EXPECT_EQ(d.StringGrid7.at(32), "k32"); // the knock store has a row for every knock row
    EXPECT_EQ(d.StringGrid2.rowCount(), 18);
}

TEST(GridSteps, GridLargerThanItsStoreKeepsItsOwnRows)
{
    EngineData d = withStores();
    d.StringGrid2.setRowCount(40);
    gridsteps::showAdcGrid(d);
    EXPECT_EQ(d.StringGrid2.at(29), "a29");
    // The last ADC text is a29, so row 30 keeps the placeholder it got from setRowCount.
    EXPECT_EQ(d.StringGrid2.at(30), "---");
    EXPECT_EQ(d.StringGrid2.at(39), "---");
}

TEST(GridSteps, MikasElevenSplitsTheMisfireTextsAndKeepsKnockOut)
{
    for (int code : {30, 31, 32, 42}) {
        EngineData d = withStores();
        d.StringGrid6.setRowCount(16);
        d.StringGrid7.setRowCount(20);
        gridsteps::showMisfireGrid(d, code);
        EXPECT_EQ(d.StringGrid6.at(0), "m0");
        EXPECT_EQ(d.StringGrid6.at(15), "m15");
        // The first 16 texts fill StringGrid6 and the rest continue here, so row 19 shows text 16
        // + 19 = 35.
        EXPECT_EQ(d.StringGrid7.at(0), "m16");
        EXPECT_EQ(d.StringGrid7.at(19), "m35");
        EXPECT_FALSE(gridsteps::showKnockGrid(d, code));
        // The refused knock step must leave the misfire texts in this shared grid.
        EXPECT_EQ(d.StringGrid7.at(0), "m16") << code;
    }
}

TEST(GridColumn, WritesPastTheRowCountAreDropped)
{
    GridColumn g;
    EXPECT_FALSE(g.set(0, "x"));
    g.setRowCount(2);
    EXPECT_EQ(g.at(1), "---");
    EXPECT_TRUE(g.set(1, "x"));
    EXPECT_FALSE(g.set(2, "y"));
    EXPECT_FALSE(g.set(-1, "y"));
    // Reading past the end gives an empty text, not the placeholder of an unwritten row.
    EXPECT_EQ(g.at(5), "");
    g.setRowCount(3);
    EXPECT_EQ(g.at(1), "x");
    EXPECT_EQ(g.at(2), "---");
}

} // namespace
