#pragma once

#include "frame/UnitWindow.h"
#include "units/chassis/power_steering/ChartPanelDesign.h"
#include "units/chassis/power_steering/EMURChartsUi.h"
#include "widgets/ChartClock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The window both power-steering units are shown in, on the unit frame: the chart column of page 0 with
// pause, wider and narrower time span and the enlargement of one chart, the trouble-code page with its two
// commands, and the keys of the chart page. A unit derives from it, lays out its own read-outs beside the
// charts (ui.SidePanel) and its other pages, and feeds the charts from its decoded answers (plot).
class EMURChartForm : public UnitWindow
{
    Q_OBJECT
  public:
    // The charts of the window as every showing sets them up.
    EMURChartForm(const Frame& frame, std::span<const ChartPanelDesign> chartDesigns, int designHeight,
                  QWidget* parent = nullptr);
    ~EMURChartForm() override;

    EMURChartsUi charts;

    std::atomic<int32_t> CommandCode{0};    // 1 clear the trouble codes, 2 reset the unit
    std::atomic<double> ChartTimeStep{0.2}; // seconds between two points, as the polling thread paces them
    int GraphPanelHeight = 0;               // one panel in the normal arrangement
    int GraphCount = 0;                     // panels of the current layout
    int WidenSteps = 0;                     // "wider" steps in force, 0..5
    int Paused = 0;
    double ChartTime = 0; // seconds the charts have run this diagnosis, shown on the first chart

    // The wall clock chart time follows; tests give their own.
    std::function<ChartClock::Clock::time_point()> Now = [] { return ChartClock::Clock::now(); };

    void Button1Click();       // clear the trouble codes
    void Button2Click();       // reset the unit
    void SpeedButton4Click();  // pause
    void SpeedButton5Click();  // wider
    void SpeedButton6Click();  // narrower
    void GraphDblClick(int k); // chart k = 1..: enlarge it, or back to the normal arrangement
    void PageControlChange();
    void RestoreGraphHeights();
    // GraphPanelHeight from the column's height and GraphCount (no lower than a read-out with its caption),
    // then the normal arrangement.
    void arrangeCharts();
    // Items a chart keeps at a step of step seconds: about 22 s of points, never more than 990.
    static int itemLimit(double step);

  protected:
    // Chart k as every showing sets it up: emptied, X range -20..0, Y range, grid, decimals, pen at (low end,
    // 0).
    void setUpChart(size_t k, const ChartPanelDesign& design);
    // The charts of a unit's record layout, from the top, in place of the ones shown: every chart emptied,
    // the layout's captions, ranges and pens (the time axis stays), the panels past it hidden, and the
    // normal arrangement for their number.
    void applyLayout(std::span<const ChartPanelDesign> layout);
    // Whether a decoded answer makes a chart point: only on page 0, and not while paused.
    bool plotting() const;
    // One point in every chart from its value text (empty or "---" plots 0), each text in its read-out.
    void plot(std::span<const std::string> texts);
    void showCodes(const std::vector<UnitCodeRow>& rows);

    void resetOnShow() override;
    void resetOnStart() override;
    bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods) override;
    StringGrid* errorGrid() override { return charts.StringGrid1; }

  private:
    class ResizeWatch;
    void setRanges(size_t k, const ChartPanelDesign& design);
    void restartChartTime();
    std::vector<ChartPanelDesign> designs_;
    ChartClock clock_;

    void connectControls();
    void scrollColumn(int key);
    void resized(QObject* watched);
};
