#pragma once

#include "units/chassis/power_steering/ChartPanelDesign.h"

#include <span>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class StringGrid;
class TimeChart;
struct UnitFrameUi;

// What both power-steering windows lay out alike: on page 0 the chart column ScrollBox3, one panel per
// chart stacked from the top (its number, the value read-out with the caption under it, the chart to the
// right), and beside it the room SidePanel for the window's own read-outs, with the three chart buttons at
// its foot; and the trouble-code page. Every control carries its design name; index k is chart k + 1.
struct EMURChartsUi
{
    static constexpr int SideWidth = 250; // design pixels right of the chart column
    static constexpr int ChartLeft = 180; // design pixels of a panel left of its chart

    QScrollArea* ScrollBox3 = nullptr;
    QVBoxLayout* Stack = nullptr;
    QWidget* SidePanel = nullptr;
    std::vector<QFrame*> Panel;
    std::vector<QLabel*> Number;
    std::vector<QFrame*> ParPanel;
    std::vector<QLabel*> Parametr;
    std::vector<QLabel*> ParText;
    std::vector<TimeChart*> Graph;
    QToolButton* SpeedButton4 = nullptr; // pause, latching
    QToolButton* SpeedButton6 = nullptr; // narrower
    QToolButton* SpeedButton5 = nullptr; // wider
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // clear trouble codes
    QPushButton* Button2 = nullptr; // reset the unit

    void setupCharts(UnitFrameUi& frame, std::span<const ChartPanelDesign> charts, int designHeight);
    // The chart's left edge and width follow its panel; its height is its own.
    void fitChart(size_t k);
};
