#pragma once

// Display scale of one parameter: chart and gauge range, grid step, decimals and kind.
struct TParamScale
{
    enum Kinds { Number = 0, TwoState = 1, Text = 2 };
    double Min = 0;
    double Max = 0;
    double GridStep = 0;
    double Decimals = 0;
    double Kind = 0;
};
