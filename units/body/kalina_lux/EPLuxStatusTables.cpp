#include "units/body/kalina_lux/EPLuxStatusTables.h"

namespace {
constexpr EPLuxGrid G2 = EPLuxGrid::StringGrid2;
constexpr EPLuxGrid G3 = EPLuxGrid::StringGrid3;
constexpr EPLuxGrid G5 = EPLuxGrid::StringGrid5;
constexpr BitWords YesNo = epluxwords::YesNo;
} // namespace

// Byte, bit, grid, row, words.
const std::array<EPLuxBitRow, 3> EPLuxStatusParameterRows = {{
    {2, 5, G5, 0, epluxwords::NoYes},
    {2, 6, G5, 1, epluxwords::NoYes},
    {2, 7, G5, 2, epluxwords::NoYes},
}};

const std::array<EPLuxBitRow, 12> EPLuxStatusActuatorRows = {{
    {3, 5, G3, 0, YesNo},
    {3, 6, G3, 1, YesNo},
    {3, 7, G3, 2, YesNo},
    {4, 5, G3, 3, YesNo},
    {5, 6, G2, 9, YesNo},
    {5, 7, G2, 10, YesNo},
    {6, 0, G2, 11, YesNo},
    {6, 1, G2, 12, YesNo},
    {6, 2, G2, 13, YesNo},
    {6, 3, G2, 14, YesNo},
    {6, 4, G2, 15, YesNo},
    {6, 5, G2, 16, YesNo},
}};

const std::array<EPLuxIndicatorBit, 15> EPLuxStatusIndicators = {{
    {2, 0, "PPdown"},
    {2, 1, "ZPdown"},
    {2, 2, "PPup"},
    {2, 3, "ZPup"},
    {2, 4, "RGlass"},
    {3, 0, "PLdown"},
    {3, 1, "ZLdown"},
    {3, 2, "PLup"},
    {3, 3, "ZLup"},
    {4, 0, "LGlass"},
    {4, 1, "up"},
    {4, 2, "right"},
    {4, 3, "down"},
    {4, 4, "left"},
    {5, 2, "key"},
}};

const std::array<EPLuxBitRow, 6> EPLuxInputRows = {{
    {2, 0, G2, 0, epluxwords::ClosedOpen},
    {2, 1, G2, 1, epluxwords::ClosedOpen},
    {2, 2, G2, 2, epluxwords::ClosedOpen},
    {2, 3, G2, 3, epluxwords::ClosedOpen},
    {2, 5, G2, 4, epluxwords::NoPresent},
    {3, 6, G2, 5, epluxwords::OnOff},
}};

// Row, down bit, up bit.
const std::array<EPLuxLifterRow, 3> EPLuxLifterRows = {{
    {6, 0, 3},
    {7, 2, 5},
    {8, 1, 4},
}};

const std::array<EPLuxBitRow, 10> EPLuxZoneRows = {{
    {2, 4, G5, 6, YesNo},
    {2, 5, G5, 7, YesNo},
    {2, 6, G5, 8, YesNo},
    {2, 7, G5, 9, YesNo},
    {3, 0, G5, 10, YesNo},
    {3, 1, G5, 11, YesNo},
    {3, 2, G5, 12, YesNo},
    {3, 3, G5, 13, YesNo},
    {3, 4, G5, 14, YesNo},
    {3, 5, G5, 15, YesNo},
}};
