/*
 * Runs the chart column and the trouble-code page that the power-steering windows have in common.
 * The value texts of a decoded answer go to plot, which turns them into one point per chart and
 * the read-out beside it; applyLayout changes which panels show and with what ranges. Buttons,
 * chart double-clicks and unitKey end in the same handlers. CommandCode and ChartTimeStep are
 * atomic because the polling thread works on them too. Panel heights all derive from
 * GraphPanelHeight, which arrangeCharts computes again when the column is resized or the layout
 * changes.
 */
#include "units/chassis/power_steering/EMURChartForm.h"

#include "forms/UnitFormParts.h"
#include "frame/FrameTexts.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "widgets/ChartLabels.h"
#include "widgets/ChartSpan.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxItems = 990;
constexpr double kHeldSeconds = 44; // two items per point: about 22 s of points
// A panel never lower than its read-out with the two lines of its caption: a column too low for all its
// panels scrolls rather than cut them.
constexpr int kReadOutPixels = 84;
// A chart's ring holds the points of kMaxItems items.
constexpr int kPointRoom = kMaxItems / 2;

} // namespace

// Resizes of the chart column and its panels, which the arrangement follows.
class EMURChartForm::ResizeWatch : public QObject
{
  public:
    explicit ResizeWatch(EMURChartForm* form) : QObject(form), form_(form) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter only listens: returning false below lets the watched widget handle its own
        // resize as usual.
        if (event->type() == QEvent::Resize)
            form_->resized(watched);
        return false;
    }

  private:
    EMURChartForm* form_;
};

EMURChartForm::EMURChartForm(const Frame& frame, std::span<const ChartPanelDesign> chartDesigns,
                             int designHeight, QWidget* parent)
    : UnitWindow(frame, parent), designs_(chartDesigns.begin(), chartDesigns.end())
{
    // designs_ is a copy, so the caller's span need not outlive the constructor. At least one
    // design is needed, because the chart time is written on charts.Graph.front().
    GraphCount = static_cast<int>(designs_.size());
    charts.setupCharts(ui, chartDesigns, designHeight);
    for (TimeChart* chart : charts.Graph)
        chart->model().setPointLimit(kPointRoom);
    registerCommands({&CommandCode});
    trackRequest(CommandCode, frametexts::kRequestNotSent);
    connectControls();
    readOuts().labels(charts.Parametr, unitparts::kNoValue);
}

EMURChartForm::~EMURChartForm()
{
    // The thread is joined here, while the charts and atomics of this class still exist; by the
    // time the base destructor runs, these members are already gone.
    stopAndJoinThread();
}

void EMURChartForm::connectControls()
{
    EMURChartsUi& c = charts;
    connect(c.Button1, &QPushButton::clicked, this, &EMURChartForm::Button1Click);
    connect(c.Button2, &QPushButton::clicked, this, &EMURChartForm::Button2Click);
    addUnitControls({c.Button1});
    connect(c.SpeedButton4, &QToolButton::clicked, this, &EMURChartForm::SpeedButton4Click);
    connect(c.SpeedButton5, &QToolButton::clicked, this, &EMURChartForm::SpeedButton5Click);
    connect(c.SpeedButton6, &QToolButton::clicked, this, &EMURChartForm::SpeedButton6Click);
    connect(ui.PageControl, &QTabWidget::currentChanged, this, &EMURChartForm::PageControlChange);
    // What was not read is not drawn: every trace breaks where the read-outs stop being current; the time
    // axis runs on through the gap.
    connect(this, &DiagnosisWindow::readoutsCurrentChanged, this, [this](bool current) {
        if (!current)
            ChartSpan::breakTraces(charts.Graph);
    });
    for (size_t k = 0; k < c.Graph.size(); ++k) {
        // Charts count from 1 here, as in the number on the panel and in the digit keys of
        // unitKey; GraphDblClick takes the 1 off again.
        const int n = static_cast<int>(k) + 1;
        connect(c.Graph[k], &TimeChart::doubleClicked, this, [this, n] { GraphDblClick(n); });
    }
    auto* watch = new ResizeWatch(this);
    c.ScrollBox3->installEventFilter(watch);
    for (QFrame* panel : c.Panel)
        panel->installEventFilter(watch);
}

// ---- Showing and starting -------------------------------------------------------------------------------

void EMURChartForm::resetOnShow()
{
    // WidenSteps counts the widening in force, so it goes to 0 together with the X range, which
    // setUpChart puts back to FullWidth below.
    WidenSteps = 0;
    Paused = 0;
    charts.SpeedButton4->setChecked(false);
    GraphCount = static_cast<int>(designs_.size());
    for (size_t k = 0; k < designs_.size(); ++k)
        setUpChart(k, designs_[k]);
    restartChartTime();
    for (int r = 0; r < charts.StringGrid1->rowCount(); ++r)
        charts.StringGrid1->clearRow(r);
    // Called directly because currentChanged is not emitted when the page stays the same; it shows
    // or hides the chart buttons to suit.
    PageControlChange();
    arrangeCharts();
}

// A new diagnosis starts its own traces and shows nothing of the previous one's values; the layout its unit
// reports is recognised anew.
void EMURChartForm::resetOnStart()
{
    // The previous diagnosis may have hidden panels through a shorter layout; this shows them
    // again with their own captions. The X range and WidenSteps stay as the user left them.
    applyLayout(designs_);
    // The nominal step until the polling thread reports the first cycle it has paced.
    ChartTimeStep = 0.2;
    for (size_t k = 0; k < charts.Graph.size(); ++k) {
        ChartModel& m = charts.Graph[k]->model();
        m.clear();
        m.startTrace(m.rangeXLow(), 0);
        charts.Graph[k]->refresh();
    }
    clock_.restart();
    restartChartTime();
}

// The first chart tells the time the charts have run, as the engine window's do: after a lost link it jumps
// by the time lost, which the traces alone cannot show once it is longer than the time span.
void EMURChartForm::restartChartTime()
{
    ChartTime = 0;
    ChartLabels::showTime(charts.Graph.front(), ChartTime);
}

void EMURChartForm::setUpChart(size_t k, const ChartPanelDesign& design)
{
    // The X range comes first, because setRanges starts the trace at its low end.
    charts.Graph[k]->model().setRangeX(-ChartSpan::FullWidth, 0);
    setRanges(k, design);
}

void EMURChartForm::setRanges(size_t k, const ChartPanelDesign& design)
{
    TimeChart* chart = charts.Graph[k];
    ChartModel& m = chart->model();
    m.clear();
    m.setRangeY(design.Low, design.High);
    m.setGridDy(design.GridStep);
    m.setDecPlaces(design.Decimals);
    m.startTrace(m.rangeXLow(), 0);
    chart->refresh();
    clock_.restart();
}

void EMURChartForm::applyLayout(std::span<const ChartPanelDesign> layout)
{
    // Runs over the charts, not the layout, so that panels past its end are emptied and hidden.
    // With seven charts and a layout of six, panels 1 to 6 show, panel 7 is hidden and GraphCount
    // becomes 6.
    for (size_t k = 0; k < charts.Graph.size(); ++k) {
        const bool used = k < layout.size();
        if (used) {
            setRanges(k, layout[k]);
            charts.ParText[k]->setText(QString::fromUtf8(layout[k].Caption));
        } else {
            charts.Graph[k]->model().clear();
            charts.Graph[k]->refresh();
        }
        charts.Panel[k]->setVisible(used);
    }
    GraphCount = static_cast<int>(std::min(layout.size(), charts.Graph.size()));
    arrangeCharts();
}

// ---- Chart points -----------------------------------------------------------------------------------------

bool EMURChartForm::plotting() const
{
    return ui.PageControl->currentIndex() == 0 && Paused == 0;
}

int EMURChartForm::itemLimit(double step)
{
    // Written as a negated comparison so that NaN is caught as well; zero, negative and infinite
    // steps also get the full limit.
    if (!(step > 0) || !std::isfinite(step))
        return kMaxItems;
    // At 0.5 s this gives 88 items, which is 44 points or 22 s. At 0.04 s the quotient of 1100 is
    // cut to 990, and at 50 s it would be 0, so 1 is kept.
    const double items = std::floor(kHeldSeconds / step);
    return items >= kMaxItems ? kMaxItems : std::max(1, static_cast<int>(items));
}

void EMURChartForm::plot(std::span<const std::string> texts)
{
    // Read once, since the polling thread may store a new value meanwhile. The item limit follows
    // this nominal step rather than the measured one, so a single long gap does not shorten the
    // history.
    const double nominal = ChartTimeStep.load();
    const double step = clock_.advance(Now(), nominal);
    const int limit = itemLimit(nominal);
    ChartTime += step;
    ChartLabels::showTime(charts.Graph.front(), ChartTime);
    // Surplus texts are ignored, and a chart without a text is left alone, not even shifted.
    const size_t n = std::min(texts.size(), charts.Graph.size());
    for (size_t k = 0; k < n; ++k) {
        TimeChart* chart = charts.Graph[k];
        ChartModel& m = chart->model();
        m.shiftX(-step);
        // Taken after the shift, so that the new point lies on the low end of the range as it now
        // stands.
        const double x = m.rangeXLow();
        m.setItemLimit(limit);
        m.addPoint(ChartPoint{x, NumberText::read(texts[k]), x, false});
        charts.Parametr[k]->setText(t(texts[k]));
        chart->refresh();
    }
}

void EMURChartForm::showCodes(const std::vector<UnitCodeRow>& rows)
{
    showCodeRows(charts.StringGrid1, rows);
}

// ---- Buttons --------------------------------------------------------------------------------------------

void EMURChartForm::Button1Click()
{
    // Nothing is sent from here: the polling thread takes the code in codesPage, after it has read
    // the trouble codes. A click on the other button before then replaces it.
    CommandCode = 1;
}

void EMURChartForm::Button2Click()
{
    CommandCode = 2;
}

void EMURChartForm::SpeedButton4Click()
{
    ChartSpan::togglePause(Paused, charts.SpeedButton4, clock_);
}

void EMURChartForm::SpeedButton5Click()
{
    ChartSpan::wider(WidenSteps, charts.Graph);
}

void EMURChartForm::SpeedButton6Click()
{
    ChartSpan::narrower(WidenSteps, charts.Graph);
}

void EMURChartForm::PageControlChange()
{
    const bool chartsShown = ui.PageControl->currentIndex() == 0;
    for (QToolButton* b : {charts.SpeedButton4, charts.SpeedButton6, charts.SpeedButton5})
        b->setVisible(chartsShown);
    // Points missed on the other pages are no chart time.
    if (chartsShown)
        clock_.restart();
}

// ---- Arrangement ------------------------------------------------------------------------------------------

void EMURChartForm::arrangeCharts()
{
    // A column 1002 pixels high with 5 charts gives panels of 200. At 302 the share would be 60,
    // so the read-out height applies and the column scrolls. The inner max keeps an empty layout
    // from dividing by zero.
    GraphPanelHeight = std::max((charts.ScrollBox3->height() - 2) / std::max(1, GraphCount),
                                ScreenScale::scaled(kReadOutPixels));
    RestoreGraphHeights();
}

void EMURChartForm::RestoreGraphHeights()
{
    for (size_t k = 0; k < charts.Graph.size(); ++k) {
        charts.Panel[k]->setFixedHeight(std::max(1, GraphPanelHeight));
        // Two pixels less than the panel leave one above and one below, as fitChart sets the chart
        // at y = 1.
        charts.Graph[k]->resize(charts.Graph[k]->width(), std::max(1, GraphPanelHeight - 2));
    }
}

// The enlarged chart takes twice the panel height; the others share what is left.
void EMURChartForm::GraphDblClick(int k)
{
    if (k < 1 || k > static_cast<int>(charts.Graph.size()))
        return;
    const int a = GraphPanelHeight;
    // At least 2, since the shares below divide by n - 1.
    const int n = std::max(2, GraphCount);
    TimeChart* chosen = charts.Graph[static_cast<size_t>(k - 1)];
    // The chart's own height is the only record of an enlargement, so this must stay the same
    // expression as the height set in the loop below.
    if (chosen->height() == 2 * a - 4) {
        RestoreGraphHeights();
        return;
    }
    // With a = 200 and n = 5 the chosen panel gets 400 and the other four 150 each, 1000 in all as
    // before; their charts get 396 and 148. Where 150 would fall below the read-out height, that
    // height is used and the column scrolls.
    const int otherChart = ((a - 2) * n - 2 * a + 4) / (n - 1);
    const int otherPanel = std::max(a * (n - 2) / (n - 1), ScreenScale::scaled(kReadOutPixels));
    for (size_t i = 0; i < charts.Graph.size(); ++i) {
        const bool enlarged = charts.Graph[i] == chosen;
        charts.Panel[i]->setFixedHeight(std::max(1, enlarged ? 2 * a : otherPanel));
        charts.Graph[i]->resize(charts.Graph[i]->width(), std::max(1, enlarged ? 2 * a - 4 : otherChart));
    }
}

// ---- Keys -------------------------------------------------------------------------------------------------

bool EMURChartForm::unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    const int key = event->key();
    const bool chartPage = ui.PageControl->currentIndex() == 0;
    if (mods == Qt::NoModifier) {
        if (!chartPage)
            return false;
        // Equal is the plus key without Shift on many keyboards, so widening works there with no
        // modifier held.
        if (key == Qt::Key_Pause)
            SpeedButton4Click();
        else if (key == Qt::Key_Plus || key == Qt::Key_Equal)
            SpeedButton5Click();
        else if (key == Qt::Key_Minus)
            SpeedButton6Click();
        else
            return false;
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // With Shift held, key() may give the shifted symbol, such as an exclamation mark for 1,
        // so the digit comes from keyDigit. The combination counts as handled even when no chart
        // has that number.
        const int d = keyDigit(event);
        // The chart grows with its panel, as by a double-click, so that it is never cut at any window size.
        if (chartPage && d >= 1 && d <= std::min(GraphCount, static_cast<int>(charts.Graph.size())))
            GraphDblClick(d);
        return true;
    }
    if (mods == (Qt::ShiftModifier | Qt::AltModifier)) {
        if (ui.PageControl->currentIndex() != 1 && (key == Qt::Key_Up || key == Qt::Key_Down))
            scrollColumn(key);
        return true;
    }
    return false;
}

void EMURChartForm::scrollColumn(int key)
{
    // The scroll bar keeps the move within its range, so at either end the key changes nothing.
    charts.ScrollBox3->verticalScrollBar()->triggerAction(
        key == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

// ---- Link and layout events -------------------------------------------------------------------------------

void EMURChartForm::resized(QObject* watched)
{
    // A new column size also ends an enlargement, since arrangeCharts restores the equal heights.
    if (watched == charts.ScrollBox3)
        arrangeCharts();
    // Panels are watched on their own because they narrow when the vertical scroll bar appears,
    // although ScrollBox3 keeps its size. fitChart leaves the chart's height alone, so this does
    // not disturb the heights just arranged.
    for (size_t k = 0; k < charts.Panel.size(); ++k)
        if (watched == charts.Panel[k])
            charts.fitChart(k);
}
