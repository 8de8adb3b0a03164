/*
 * Draws up to Panels parameters of the chosen set as charts, gauges or plain text, sharing one
 * time axis. BuildGraphPage lays out the set and marks a new trace; each feed then copies the
 * values from the model, moves the first chart's window on by the elapsed time, gives the others
 * the same window and adds one point to each. Time runs from right to left: a window's low X is
 * its newest moment and its high X is the low minus the width. Pausing stops the feeding, and the
 * cursor methods then read back recorded points. Display modes live in the shared window state, so
 * they outlast a rebuild.
 */
#include "engine/GraphPage.h"

#include "decode/EngineModel.h"
#include "decode/HiddenLabels.h"
#include "engine/GraphTexts.h"
#include "link/MainHub.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "widgets/BarGauge.h"
#include "widgets/ChartLabels.h"
#include "widgets/ChartSpan.h"
#include "widgets/DisplayFont.h"
#include "widgets/GaugeModel.h"
#include "widgets/ScreenScale.h"
#include "widgets/TextFit.h"
#include "widgets/TimeChart.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>

using namespace graphtexts;

namespace {

// Fits an int32_t whole, so the casts in setUpPanel lose nothing.
constexpr double kGaugeOpen = 100000000;

// Turns a scale's decimal count, stored as a double, into a usable number of places: 2.9 gives 2,
// 20 gives 15, -1 gives 0, and NaN or infinity gives 0.
int digits(double decimals)
{
    return std::isfinite(decimals) ? std::clamp(static_cast<int>(decimals), 0, 15) : 0;
}

} // namespace

GraphPage::GraphPage(const Controls& controls, EngineWindowState& state, EngineModel& model,
                     const std::atomic<double>& chartTimeStep, GraphBehaviour behaviour)
    : c_(controls), behaviour_(behaviour), state_(state), model_(model), chartTimeStep_(chartTimeStep)
{
    // ArrangeGraphPanels divides the visible height among the panels, so there is nothing to
    // scroll to.
    c_.ScrollBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c_.ScrollBox3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.setupUi(c_.ScrollBox3->widget());
    c_.Pause1->setCheckable(true);
    c_.ScrollBox3->installEventFilter(this);

    // Panels are indexed from 0 here, but the click handlers take k counted from 1, and the word
    // arrays are also indexed with g + 1.
    for (int g = 0; g < Panels; ++g) {
        ui.Panel[g]->installEventFilter(this);
        ui.Number[g]->installEventFilter(this);
        TimeChart* chart = ui.Graph[g];
        ChartLabels::place(chart, ScreenScale::ScaleX());
        const int k = g + 1;
        connect(chart, &TimeChart::doubleClicked, this, [this, k] { GraphDblClick(k); });
        connect(chart, &TimeChart::mouseDown, this, [this, k](Qt::MouseButton b) { GraphMouseDown(k, b); });
        connect(chart, &TimeChart::mouseUp, this, [this, k](Qt::MouseButton) { GraphMouseUp(k); });
    }
    resizeHistory();
}

// ---- State ------------------------------------------------------------------------------------------

int GraphPage::currentSet() const
{
    // A combo box with no selection reports -1, which becomes set 0.
    return std::clamp(c_.ComboBox5->currentIndex(), 0, enginewindow::kModeGroups - 1);
}

// Slot 0 of a set holds its panel count, so panel g reads slot g + 1: a set {3, 7, 12, 5} gives
// parameter 12 for g = 1. A number outside the parameter table becomes -1, which callers must test
// before using it as an index.
int GraphPage::param(int g) const
{
    const int p = state_.GraphSets[static_cast<size_t>(currentSet())][static_cast<size_t>(g + 1)];
    return p >= 0 && p < enginemodel::kParamSlots ? p : -1;
}

// A panel without a parameter gets one shared default scale, so the returned reference stays valid
// and callers need no separate case.
const TParamScale& GraphPage::scale(int g) const
{
    static const TParamScale none{};
    const int p = param(g);
    return p < 0 ? none : state_.ParamScale[static_cast<size_t>(p)];
}

// Gives 1 for a two-state parameter, 2 for text and 0 for everything else, so an unknown stored
// Kind is drawn as a number.
int GraphPage::kind(int g) const
{
    const double k = scale(g).Kind;
    return k == static_cast<double>(TParamScale::TwoState) ? 1
           : k == static_cast<double>(TParamScale::Text)   ? 2
                                                           : 0;
}

// Returns a reference into the window state, so an assignment changes the stored layout at once. 0
// is a normal chart, 1 an enlarged one, 2 a gauge or text. The value belongs to the current set
// and changes meaning with ComboBox5.
int32_t& GraphPage::mode(int g)
{
    return state_.GraphMode[static_cast<size_t>(currentSet())][static_cast<size_t>(g)];
}

// Tests the panel's own hidden flag rather than its visibility on screen, so feeding goes on while
// the whole page is behind another one.
bool GraphPage::shown(int g) const
{
    return !ui.Panel[g]->isHidden();
}

// The running state is read from the button: SpeedButton1 is disabled while the diagnosis runs.
bool GraphPage::diagnosisRunning() const
{
    return !c_.SpeedButton1->isEnabled();
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires
// even if MaxPoints is 0 or 1.
int GraphPage::graphPoints() const
{
    return std::clamp(Hub().Options.GraphPoints, 2, std::max(2, behaviour_.MaxPoints));
}

// Resets a history only when its capacity differs, so rebuilding the page with the same point
// setting keeps the recorded texts.
void GraphPage::resizeHistory()
{
    const size_t size = static_cast<size_t>(graphPoints()) + 1;
    for (auto& h : history_)
        if (h.capacity() != size)
            h.reset(size);
}

// Counts back from the end: with 5 texts held, pos 1 reads index 4 and pos 5 reads index 0. A pos
// of 0 or less, or beyond what is held, gives an empty text.
std::string GraphPage::historyText(int g, int pos) const
{
    const auto& h = history_[static_cast<size_t>(g)];
    if (pos < 1 || static_cast<size_t>(pos) > h.size())
        return {};
    return h[h.size() - static_cast<size_t>(pos)];
}

QString GraphPage::timeText(double time)
{
    return ChartLabels::timeText(time);
}

// ---- Building and layout ----------------------------------------------------------------------------

void GraphPage::BuildGraphPage()
{
    // With a count of 0 a resize arriving during the rebuild finds no panels to size.
    GraphCount = 0;
    c_.ScrollBox3->hide();
    // feed replaces these words with the ones the parameters really send, so the defaults must
    // return before other parameters take the panels.
    for (size_t i = 0; i < GraphZeroWord.size(); ++i) {
        GraphZeroWord[i] = t(kZeroWord);
        GraphOneWord[i] = t(kOneWord);
    }
    if (Paused == 1) {
        Paused = 0;
        c_.SpeedButton4->setChecked(false);
        c_.Pause1->setChecked(false);
        CursorIndex = 1;
        ShowCursorValues();
    }
    // The count comes from the stored set and is limited to the panels that exist. It must be
    // known before ShowGraphOrText, whose last step shares the height among that many panels.
    GraphCount = std::clamp<int>(state_.GraphSets[static_cast<size_t>(currentSet())][0], 0, Panels);
    resizeHistory();
    ShowGraphOrText();
    for (int g = 0; g < Panels; ++g) {
        if (g >= GraphCount) {
            ui.Panel[g]->hide();
            continue;
        }
        ui.Panel[g]->show();
        setUpPanel(g, param(g));
    }
    RestackGraphPanels();
    // The next feed starts the traces and extremes afresh from its first values.
    NewTrace = true;
    ChartTime = 0;
    clock_.restart();
}

void GraphPage::setUpPanel(int g, int p)
{
    const TParamScale& sc = scale(g);
    const QString name = p >= 0 ? state_.ParamName[static_cast<size_t>(p)] : QString();
    const int places = digits(sc.Decimals);
    TimeChart* chart = ui.Graph[g];
    // An empty trace starts at time 0 on the left edge, with the window reaching back to minus its
    // width.
    chart->model().setRangeX(0, -windowWidth());
    chart->setMouseAction(TimeChart::MouseAction::None);

    // Drops a value still waiting from the previous parameter; otherwise showHeld would write it
    // over the blank read-out.
    held_[g].Pending = false;
    showReadout(g, t(kNoValue));
    readoutDecimals_[g] = places;
    // Zero makes the first value that is not empty refit the font.
    readoutLongest_[g] = 0;
    readoutSeen_[g].clear();
    fitReadout(g, QString());
    ui.GaugeCaption[g]->setText(name);
    ui.TextName[g]->setText(name);
    ui.TextValue[g]->setText(t(kNoValue));

    BarGauge* gauge = ui.CGauge[g];
    // Opening the range wide first means neither new limit is set against one left over from the
    // previous parameter. The limits here and the progress set later all go through
    // GaugeModel::scaled with the scale's Decimals, and must keep doing so to stay comparable.
    gauge->setMaxValue(static_cast<int32_t>(kGaugeOpen));
    gauge->setMinValue(static_cast<int32_t>(-kGaugeOpen));
    const int32_t high = GaugeModel::scaled(sc.Max, sc.Decimals);
    const int32_t low = GaugeModel::scaled(sc.Min, sc.Decimals);
    gauge->setMaxValue(high);
    gauge->setMinValue(std::min(low, high)); // no width when the range is empty or upside down
    gauge->setProgress(gauge->model().minValue());

    ui.TextGmin[g]->setText(t(NumberText::fixed(sc.Min, 5, places)));
    ui.TextGmax[g]->setText(t(NumberText::fixed(sc.Max, 5, places)));
    ui.setCaption(g, name);
    ui.Panel[g]->setToolTip(name);

    const int k = kind(g);
    chart->model().setPointLimit(graphPoints());
    // A two-state parameter is drawn as steps. The max and min labels below are shown for numbers
    // only.
    chart->model().setTrace(k == 1 ? ChartModel::Trace::Step : ChartModel::Trace::Number);
    chart->model().setRangeY(sc.Min, sc.Max);
    chart->model().setGridDy(sc.GridStep);
    chart->model().setDecPlaces(places);
    chart->label(1).Visible = g == 0;
    chart->label(1).Caption = t(kTimeZero);
    resetLabels(g);
    chart->label(2).Visible = chart->label(3).Visible = k == 0;
    setReadoutAlarm(g, false);
    chart->refresh();
}

void GraphPage::resetLabels(int g)
{
    ui.Graph[g]->label(2).Caption = QStringLiteral("max: 0.0");
    ui.Graph[g]->label(3).Caption = QStringLiteral("min: 0.0");
}

void GraphPage::ShowGraphOrText()
{
    for (int g = 0; g < Panels; ++g) {
        const bool text = kind(g) == 2;
        // A text parameter is stored as mode 2, so the height sharing gives it the same low panel
        // as a gauge.
        if (text)
            mode(g) = 2;
        const bool gauge = !text && mode(g) == 2;
        ui.TextName[g]->setVisible(text);
        ui.TextValue[g]->setVisible(text);
        ui.ParPanel[g]->setVisible(!text);
        ui.Graph[g]->setVisible(!text && !gauge);
        for (QWidget* w : {static_cast<QWidget*>(ui.FonG[g]), static_cast<QWidget*>(ui.CGauge[g]),
                           static_cast<QWidget*>(ui.TextGmin[g]), static_cast<QWidget*>(ui.TextGmax[g]),
                           static_cast<QWidget*>(ui.GaugeCaption[g])})
            w->setVisible(gauge);
    }
    ArrangeGraphPanels();
}

// Stores the modes of all sets as text for the saved properties, then shares out the height. With
// 602 pixels, scale 1 and four panels, one a gauge and one enlarged: 600 less 44 leaves 556 for
// three charts, so a unit is 185; the enlarged chart takes 370, and the remaining 186 give the
// other two 93 each.
void GraphPage::ArrangeGraphPanels()
{
    const std::span<const int32_t> flat(state_.GraphMode[0].data(), enginewindow::kModeGroups * Panels);
    state_.GHeight_label = HiddenLabels::formatGroupedRows(flat, Panels, enginewindow::kModeGroups);

    const double scaleX = ScreenScale::ScaleX();
    const int small = static_cast<int>(44 / scaleX);
    int avail = c_.ScrollBox3->height() - 2;
    int n = GraphCount;
    for (int g = 0; g < GraphCount; ++g)
        if (mode(g) == 2) {
            avail = static_cast<int>(avail - 44 / scaleX);
            --n;
        }
    int unit = 0;
    int share = 0;
    if (n > 0) {
        // The unit is fixed before any enlarged chart is taken out, so enlarged means twice an
        // equal share.
        unit = avail / n;
        for (int g = 0; g < GraphCount; ++g)
            if (mode(g) == 1) {
                avail -= 2 * unit;
                --n;
            }
        if (n > 0)
            share = avail / n;
    }
    for (int g = 0; g < GraphCount; ++g) {
        const int m = mode(g);
        // The share can reach zero or below when the area is low or the stored modes enlarge
        // several charts; a panel still gets one pixel.
        const int height = std::max(1, m == 2 ? small : m == 1 ? 2 * unit : share);
        ui.Panel[g]->setFixedHeight(height);
        if (m != 2)
            ui.Graph[g]->resize(ui.Graph[g]->width(), std::max(1, height - 2));
    }
}

// The layout keeps the panels in panel order; shown ones stack from the top.
void GraphPage::RestackGraphPanels()
{
    for (int g = 0; g < Panels; ++g) {
        ui.Stack->removeWidget(ui.Panel[g]);
        ui.Stack->insertWidget(g, ui.Panel[g]);
    }
    c_.ScrollBox3->show();
}

// Enlarges a normal chart, first returning the enlarged one to normal, or returns an enlarged
// chart to normal. It needs more than two charts, because with two the doubled one would take the
// whole height.
void GraphPage::GraphDblClick(int k)
{
    const int g = k - 1;
    int charts = 0;
    for (int i = 0; i < GraphCount; ++i)
        charts += mode(i) != 2;
    if (charts > 2) {
        if (!ui.Graph[g]->isHidden() && mode(g) == 0) {
            for (int i = 0; i < GraphCount; ++i)
                if (mode(i) == 1)
                    mode(i) = 0;
            mode(g) = 1;
        } else {
            mode(g) = 0;
        }
    }
    ArrangeGraphPanels();
}

void GraphPage::enlargeByKey(int k)
{
    // The hidden-chart test matters: for a gauge or text panel GraphDblClick would take its other
    // branch and set the mode to 0 while the chart stayed hidden.
    if (k >= 1 && k <= Panels && shown(k - 1) && !ui.Graph[k - 1]->isHidden())
        GraphDblClick(k);
}

// Switches a panel between chart and gauge; a text parameter has no chart and stays as it is.
// Coming back from a gauge gives a normal chart, even if it was enlarged before.
void GraphPage::StaticTextDblClick(int k)
{
    const int g = k - 1;
    if (kind(g) != 2) {
        const bool toGauge = !ui.Graph[g]->isHidden();
        ui.TextName[g]->hide();
        ui.TextValue[g]->hide();
        ui.Graph[g]->setVisible(!toGauge);
        for (QWidget* w : {static_cast<QWidget*>(ui.FonG[g]), static_cast<QWidget*>(ui.CGauge[g]),
                           static_cast<QWidget*>(ui.TextGmin[g]), static_cast<QWidget*>(ui.TextGmax[g]),
                           static_cast<QWidget*>(ui.GaugeCaption[g])})
            w->setVisible(toGauge);
        mode(g) = toGauge ? 2 : 0;
    }
    ArrangeGraphPanels();
}

// Empties the traces and starts time again at 0 without changing the layout. The text histories
// are kept.
void GraphPage::GraphClear()
{
    for (TimeChart* chart : ui.Graph)
        chart->setSuppressPaint(true);
    for (int g = 0; g < Panels; ++g) {
        if (!shown(g))
            continue;
        TimeChart* chart = ui.Graph[g];
        chart->model().setRangeX(0, -windowWidth());
        chart->setMouseAction(TimeChart::MouseAction::None);
        // A value held while the page was out of sight belongs to the cleared trace and must not
        // appear later.
        held_[g].Pending = false;
        showReadout(g, t(kNoValue));
        ui.TextValue[g]->setText(t(kNoValue));
        if (g == 0)
            chart->label(1).Caption = t(kTimeZero);
        resetLabels(g);
        chart->model().clear();
        chart->setSuppressPaint(false);
    }
    NewTrace = true;
    ChartTime = 0;
    clock_.restart();
}

// ---- Feeding ----------------------------------------------------------------------------------------

void GraphPage::feed()
{
    std::array<std::string, Panels> text;
    std::array<int, Panels> alarm{};
    // Only texts and alarm flags are copied inside the callback; parsing and widget work follow
    // once it has returned.
    model_.with([&](const EngineData& d) {
        for (int g = 0; g < Panels; ++g)
            if (const int p = param(g); p >= 0) {
                text[g] = d.ValueText[static_cast<size_t>(p)];
                alarm[g] = d.LimitAlarm[static_cast<size_t>(p)];
            }
    });
    std::array<double, Panels> value{};
    for (int g = 0; g < Panels; ++g) {
        // A state word is plotted as its number, and its text is remembered as the panel's zero or
        // one word, so that ShowCursorTime can turn a recorded 0 or 1 back into the word.
        if (const auto word = NumberText::word(text[g])) {
            value[g] = *word;
            (*word != 0 ? GraphOneWord : GraphZeroWord)[static_cast<size_t>(g + 1)] = t(text[g]);
        } else {
            value[g] = NumberText::read(text[g]);
        }
        GraphAlarm[g] = alarm[g];
    }
    // Words and alarm flags above stay current during a pause, but the time, the traces and the
    // history stand still.
    if (Paused == 1)
        return;

    for (TimeChart* chart : ui.Graph)
        chart->setSuppressPaint(true);
    const double step = clock_.advance(Now(), chartTimeStep_.load());
    ChartTime += step;
    TimeChart* first = ui.Graph[0];
    first->label(1).Caption = timeText(ChartTime);
    const bool indicate = Hub().ToleranceIndication == 1;
    // Behind the list page the charts and the history go on, but the read-outs and gauges nobody sees
    // are written once the page shows.
    const bool onScreen = c_.ScrollBox3->isVisible() || !c_.ScrollBox3->window()->isVisible();
    for (int g = 0; g < Panels; ++g) {
        if (!shown(g))
            continue;
        TimeChart* chart = ui.Graph[g];
        ChartModel& m = chart->model();
        // Panel 0 must come first: it alone moves by the step, and the others copy its window, so
        // their points share the same X.
        if (g == 0)
            m.shiftX(step);
        else
            m.setRangeX(first->model().rangeXLow(), first->model().rangeXHigh());
        // The left edge after the move is the moment of the new sample.
        const double x0 = m.rangeXLow();
        const double v = value[g];
        const bool red = GraphAlarm[g] == 1 && indicate;
        const int k = kind(g);
        const QString shownText = t(text[g]);
        if (k == 1) {
            if (NewTrace)
                m.startTrace(x0, v);
            // A two-state point also carries the time one step back: at 12.0 with a step of 0.5 it
            // holds 12.0 and 11.5, where a number point repeats 12.0.
            m.addPoint(ChartPoint{x0, v, x0 - step, red});
        } else if (k == 0) {
            // The first value is both maximum and minimum; without this reset the extremes of the
            // previous trace would remain.
            if (NewTrace) {
                m.startTrace(x0, v);
                chart->label(2).Caption = t(kMax) + shownText;
                chart->label(3).Caption = t(kMin) + shownText;
                GraphExtremes[g] = {v, v};
            }
            m.addPoint(ChartPoint{x0, v, x0, red});
        }
        // The font is fitted before the text is written, so a longer value does not appear cut off
        // first.
        fitReadoutTo(g, text[g]);
        held_[g] = Held{shownText, GaugeModel::scaled(v, scale(g).Decimals), red, true};
        if (onScreen)
            showHeld(g);
        history_[g].push(text[g]);
        if (v > GraphExtremes[g].Max) {
            GraphExtremes[g].Max = v;
            chart->label(2).Caption = t(kMax) + shownText;
        }
        if (v < GraphExtremes[g].Min) {
            GraphExtremes[g].Min = v;
            chart->label(3).Caption = t(kMin) + shownText;
        }
        chart->setSuppressPaint(false);
    }
    // Needs the points just added, since ShowCursorValues does nothing on an empty trace.
    if (NewTrace)
        ShowCursorValues();
    NewTrace = false;
}

// Writes the latest held value once and clears the flag, so it can be called from both feed and
// the Show event. Values that arrived in between are skipped in the read-outs but are in the
// charts.
void GraphPage::showHeld(int g)
{
    Held& h = held_[g];
    if (!h.Pending)
        return;
    h.Pending = false;
    setReadoutAlarm(g, h.Alarm);
    showReadout(g, h.Text);
    ui.TextValue[g]->setText(h.Text);
    ui.CGauge[g]->setProgress(h.Progress);
}

// A word takes the read-out's word face, a number the display font (DisplayFont), at the fitted size.
void GraphPage::showReadout(int g, const QString& text)
{
    QLabel* readout = ui.Parametr[g];
    const QString family = DisplayFont::familyFor(text);
    if (readout->font().family() != family) {
        QFont font = readout->font();
        font.setFamily(family);
        readout->setFont(font);
    }
    readout->setText(text);
}

void GraphPage::setReadoutAlarm(int g, bool alarm)
{
    // The state is stored plus one, so 0 matches neither alarm nor normal. The early return spares
    // a palette change on each sample.
    if (readoutAlarm_[g] == static_cast<int>(alarm) + 1)
        return;
    readoutAlarm_[g] = static_cast<int>(alarm) + 1;
    QPalette pal = ui.Parametr[g]->palette();
    pal.setColor(QPalette::WindowText, alarm ? TimeChart::AlarmColor : TimeChart::TraceColor);
    ui.Parametr[g]->setPalette(pal);
}

// The read-out shows any value of the scale whole: its font fits the wider of the scale's ends, written
// with as many decimals as the values carry (a value may carry more than the scale), and the words.
void GraphPage::fitReadout(int g, const QString& seen)
{
    const TParamScale& sc = scale(g);
    QStringList texts{t(kNoValue), GraphZeroWord[static_cast<size_t>(g + 1)],
                      GraphOneWord[static_cast<size_t>(g + 1)], seen};
    if (kind(g) == TParamScale::Number)
        for (double end : {sc.Min, sc.Max})
            texts << t(NumberText::fixed(end, 15, readoutDecimals_[g]));
    QLabel* readout = ui.Parametr[g];
    QFont font = readout->font();
    // No taller than the read-out either, where a low gauge panel makes it lower than designed.
    int largest = std::max(1, ScreenScale::scaled(GraphPanelsUi::ReadoutPixels));
    // Shrinks the font a pixel at a time until its line fits the height, stopping at 1; the width
    // is fitted afterwards, from that size.
    for (font.setPixelSize(largest);
         largest > 1 && QFontMetrics(font).height() > readout->contentsRect().height();
         font.setPixelSize(largest))
        --largest;
    font.setPixelSize(TextFit::pixelSize(font, largest, texts, readout->contentsRect().width() - 2));
    readout->setFont(font);
}

// Only a value text longer than any before can need a smaller font.
void GraphPage::fitReadoutTo(int g, const std::string& text)
{
    if (text.size() <= readoutLongest_[g])
        return;
    readoutLongest_[g] = text.size();
    readoutSeen_[g] = t(text);
    // The decimals are counted after a comma, so "12,345" raises the count to 3. It never falls
    // again before the panel is set up anew, which keeps the font from jumping.
    const size_t comma = text.find(',');
    if (comma != std::string::npos)
        readoutDecimals_[g] =
            std::max(readoutDecimals_[g], static_cast<int>(std::min<size_t>(text.size() - comma - 1, 15)));
    fitReadout(g, readoutSeen_[g]);
}

// ---- Time window, pause and cursor --------------------------------------------------------------------

void GraphPage::setWindow(TimeChart* chart, double left)
{
    chart->model().setRangeX(left, left - windowWidth());
    chart->refresh();
}

void GraphPage::copyWindowFromFirst()
{
    const ChartModel& first = ui.Graph[0]->model();
    for (int g = 1; g < Panels; ++g) {
        ui.Graph[g]->model().setRangeX(first.rangeXLow(), first.rangeXHigh());
        ui.Graph[g]->refresh();
    }
}

void GraphPage::setPanning(bool on)
{
    for (TimeChart* chart : ui.Graph)
        chart->setMouseAction(on ? TimeChart::MouseAction::PanHoriz : TimeChart::MouseAction::None);
}

void GraphPage::SpeedButton5Click()
{
    ChartSpan::wider(GraphWidthStep, ui.Graph);
}

void GraphPage::SpeedButton6Click()
{
    ChartSpan::narrower(GraphWidthStep, ui.Graph);
}

void GraphPage::SpeedButton4Click()
{
    // On resuming, the window must return to the newest point, because feed places the next sample
    // at the first chart's left edge. With the window dragged to 60 and the newest point at 100,
    // the next sample would otherwise land just after 60.
    const bool paused = ChartSpan::togglePause(Paused, c_.SpeedButton4, clock_) == 1;
    c_.Pause1->setChecked(paused);
    if (paused) {
        if (behaviour_.PausePans)
            setPanning(true);
        return;
    }
    const ChartModel& first = ui.Graph[0]->model();
    if (first.pointCount() == 0)
        return;
    setWindow(ui.Graph[0], first.newest().X);
    copyWindowFromFirst();
    setPanning(false);
}

void GraphPage::GraphMouseDown(int k, Qt::MouseButton button)
{
    // The cursor can be placed only while the trace stands still, either paused or with no
    // diagnosis running.
    if (button != Qt::RightButton || !(Paused == 1 || !diagnosisRunning()))
        return;
    CursorX = ui.Graph[k - 1]->mousePosX();
    ShowCursorValues();
}

// Picks the point for the cursor: the first one while the diagnosis runs, otherwise the one
// nearest to the last right click. If no point is found, the cursor stays where it was.
void GraphPage::ShowCursorValues()
{
    const ChartModel& first = ui.Graph[0]->model();
    if (first.pointCount() == 0)
        return;
    if (Paused == 0 && diagnosisRunning()) {
        CursorIndex = 1;
        ShowCursorTime();
        return;
    }
    if (const auto index = first.nearestPoint(CursorX)) {
        CursorIndex = *index;
        ShowCursorTime();
    }
}

// Shows the recorded values at CursorIndex, which counts from 1 at the oldest point. Text panels
// have no points and are passed over.
void GraphPage::ShowCursorTime()
{
    TimeChart* first = ui.Graph[0];
    for (int g = 0; g < Panels; ++g) {
        TimeChart* chart = ui.Graph[g];
        ChartModel& m = chart->model();
        if (!shown(g) || m.pointCount() == 0)
            continue;
        // The index is limited per chart, since it is chosen on the first chart and another may
        // hold fewer points.
        const ChartPoint& pt = m.point(std::clamp(CursorIndex, 1, m.pointCount()) - 1);
        m.setCrossHair(pt.X);
        if (g == 0) {
            // Moves the window just far enough to include the cursor: with a width of 30 and a
            // window of 100 to 70, a point at 105 gives 105 to 75, and one at 60 gives 90 to 60.
            // The others follow at once, before their own turn in the loop.
            if (pt.X > m.rangeXLow())
                m.setRangeX(pt.X, pt.X - windowWidth());
            if (pt.X < m.rangeXHigh())
                m.setRangeX(pt.X + windowWidth(), pt.X);
            copyWindowFromFirst();
        }
        const TParamScale& sc = scale(g);
        if (kind(g) == 1) {
            // The recorded value is a number, so the word is chosen by whether it prints as plain
            // zero.
            const bool zero = NumberText::general(pt.Y, 15) == "0";
            showReadout(g, (zero ? GraphZeroWord : GraphOneWord)[static_cast<size_t>(g + 1)]);
        } else {
            showReadout(g, t(NumberText::general(pt.Y, 15)));
        }
        ui.CGauge[g]->setProgress(GaugeModel::scaled(pt.Y, sc.Decimals));
        if (g == 0)
            first->label(1).Caption = timeText(pt.X);
        chart->refresh();
    }
}

// Moves the cursor one point, left towards newer and right towards older, and returns true only if
// it moved.
bool GraphPage::cursorKey(bool left)
{
    if (!(Paused == 1 || !diagnosisRunning()))
        return false;
    if (left) {
        // The item count is divided by 3 for a two-state trace and by 2 for a number to get the
        // last index: 60 items allow 20 or 30. With a text parameter in the first panel the left
        // key does nothing.
        const int n = ui.Graph[0]->model().itemCount();
        const int k = kind(0);
        if (!((k == 1 && n / 3 > CursorIndex) || (k == 0 && n / 2 > CursorIndex)))
            return false;
        ++CursorIndex;
    } else {
        if (CursorIndex <= 1)
            return false;
        --CursorIndex;
    }
    ShowCursorTime();
    return true;
}

// Release after a drag: the window may not leave the recorded trace; all charts then show one moment.
void GraphPage::GraphMouseUp(int k)
{
    TimeChart* dragged = ui.Graph[k - 1];
    const ChartModel& c = dragged->model();
    if (c.pointCount() == 0)
        return;
    // For a trace from 10 to 100 and a width of 30, a drag to 120..90 comes back to 100..70, and
    // one to 35..5 becomes 40..10. A trace that ends before one full width is put with its newest
    // point at the left edge.
    const double w = windowWidth();
    const double a = c.point(0).X;
    const double b = c.newest().X;
    ChartModel& first = ui.Graph[0]->model();
    if (k == 1) {
        if (first.rangeXLow() > b || b < w)
            first.setRangeX(b, b - w);
        if (first.rangeXHigh() < a && b > w)
            first.setRangeX(a + w, a);
    } else if (c.rangeXLow() > b || b < w) {
        // The dragged chart's window is checked, but the result goes to the first chart, from
        // which the copy below brings it to all, the dragged one included.
        first.setRangeX(b, b - w);
    } else if (c.rangeXHigh() < a && b > w) {
        first.setRangeX(a + w, a);
    } else {
        first.setRangeX(c.rangeXLow(), c.rangeXHigh());
    }
    ui.Graph[0]->refresh();
    copyWindowFromFirst();
}

// Returns false throughout, so the watched widgets still handle their events themselves.
bool GraphPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == c_.ScrollBox3 && event->type() == QEvent::Resize) {
        ArrangeGraphPanels();
        return false;
    }
    if (watched == c_.ScrollBox3 && event->type() == QEvent::Show) {
        // Brings the read-outs and gauges up to date with what feed held back while the page was
        // out of sight.
        for (int g = 0; g < Panels; ++g)
            showHeld(g);
        return false;
    }
    for (int g = 0; g < Panels; ++g) {
        if (watched == ui.Panel[g] && event->type() == QEvent::Resize) {
            // The panel's parts must have their new sizes before the font is fitted to the
            // read-out.
            ui.fitPanel(g);
            fitReadout(g, readoutSeen_[g]);
        } else if (watched == ui.Number[g] && event->type() == QEvent::MouseButtonDblClick)
            StaticTextDblClick(g + 1);
    }
    return false;
}
