// A grid row whose first cell alone holds text shows it across the row, and goes back to its columns as soon
// as another cell of the row holds text.
#include "widgets/StringGrid.h"

#include <gtest/gtest.h>

TEST(StringGrid, LoneFirstCellSpansTheRow)
{
    StringGrid grid(2);
    grid.setRowCount(2);
    grid.setCell(0, 1, QStringLiteral("name"));
    EXPECT_EQ(grid.columnSpan(1, 0), 1); // only a grid that asks for it
    grid.spanLoneTexts();
    grid.setCell(0, 0, QStringLiteral(" Ошибок нет"));
    EXPECT_EQ(grid.columnSpan(0, 0), 2);
    EXPECT_EQ(grid.columnSpan(1, 0), 1); // an empty row spans nothing
    grid.setCell(1, 0, QStringLiteral("text"));
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
    grid.setCell(1, 0, QString());
    EXPECT_EQ(grid.columnSpan(0, 0), 2);
    grid.clearRow(0);
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
    EXPECT_EQ(grid.cell(0, 0), QString());
}
