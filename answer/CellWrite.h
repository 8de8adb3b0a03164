#pragma once

#include <string>

// A text a decoder writes into one row of a grid's value column (or one entry of a text store).
struct CellWrite
{
    int row = 0;
    std::string text;

    bool operator==(const CellWrite&) const = default;
};
