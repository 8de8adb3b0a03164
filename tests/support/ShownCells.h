#pragma once

#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A grid cell and the text the window is to show in it.
struct CellText
{
    const StringGrid* grid;
    int col;
    int row;
    QString text;
};

// The cells that do not show their text, one line each with what they show instead.
inline std::string cellsAmiss(const std::vector<CellText>& cells)
{
    std::string out;
    for (const CellText& c : cells) {
        const QString shown = c.grid->cell(c.col, c.row);
        if (shown != c.text)
            out += QStringLiteral("  %1 (%2,%3): \"%4\", not \"%5\"\n")
                       .arg(c.grid->objectName())
                       .arg(c.col)
                       .arg(c.row)
                       .arg(shown, c.text)
                       .toStdString();
    }
    return out;
}

// The window takes in a unit's answers a moment after the unit sent them: a test that saw the unit asked
// waits until every cell shows its text, and is told which do not when they never do.
inline ::testing::AssertionResult showsCells(const std::vector<CellText>& cells, int ms = testtime::kLongMs)
{
    if (QTest::qWaitFor([&cells] { return cellsAmiss(cells).empty(); }, ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cells not shown:\n" << cellsAmiss(cells);
}
