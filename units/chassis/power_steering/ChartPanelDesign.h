#pragma once

// One chart of a power-steering window as a layout sets it up: its caption, the Y range, the grid step
// and the decimals of the value scale.
struct ChartPanelDesign
{
    const char* Caption = "";
    double Low = 0;
    double High = 1;
    double GridStep = 1;
    int Decimals = 0;
};
