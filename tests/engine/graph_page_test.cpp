/*
 * Drives a GraphPage without an engine window or a link: a test puts texts into the EngineModel,
 * moves a hand-set clock, calls feed() and reads back the charts, read-outs, gauges and stored
 * modes. useSet() has to come first, because it builds the panels; after that value() stores a
 * text and refresh() makes the page take it. With the default gap, refresh n lands at n * 0.25 s.
 * Charts run with the newest time at the left, so a window's left edge is the larger number, 20 s
 * above the right one at width step 0. Page calls and the chart helpers count panels from 1, while
 * the ui arrays and GraphMode count from 0.
 */
#include "catalogue/EngineProfileJanuary.h"
#include "decode/EngineModel.h"
#include "engine/GraphPage.h"
#include "engine/GraphTexts.h"
#include "link/MainHub.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "tests/support/LayoutRequestSpy.h"
#include "widgets/BarGauge.h"
#include "widgets/DisplayFont.h"
#include "widgets/ScreenScale.h"
#include "widgets/TimeChart.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace graphtexts;
using namespace std::chrono_literals;

// The words a two-state parameter reports. The page gets the state as text, so the tests feed
// these words instead of 0 and 1.
constexpr const char* kOn = "вкл.";
constexpr const char* kOff = "выкл.";

// The graph page in a bare host at design scale: ScrollBox3 769 x 493 as in the form.
class GraphPageTest : public ::testing::Test
{
  protected:
    // Declared before the page, so it is destroyed after it: members go in reverse order, and the
    // page works on widgets that host owns.
    QWidget host;
    QScrollArea* box = nullptr;
    QComboBox* combo = nullptr;
    // Its enabled state tells the page whether a diagnosis runs; see running().
    QToolButton* start = nullptr;
    QToolButton* pause = nullptr;
    QAction* pauseItem = nullptr;
    // Shared with the page both ways: tests fill in the names, scales and sets, and the page
    // writes the panel modes back.
    EngineWindowState state;
    EngineModel model;
    // Nominal seconds between refreshes, which the page uses for the first point of a trace. It
    // equals the default gap of refresh(), so points are evenly spaced from the first one on.
    std::atomic<double> step{0.25};
    std::unique_ptr<GraphPage> page;
    // The time the page sees. Only the differences between refreshes matter to the tests, not the
    // starting value.
    ChartClock::Clock::time_point now{std::chrono::seconds(1000)};

    void SetUp() override
    {
        // The pixel heights expected below hold at the design width only.
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        DisplayFont::registerFont(QString()); // the seven-segment font the program shows values in
        // The hub is shared by all tests in the process, so the options the page depends on are
        // set afresh for each one.
        Hub().Options.GraphPoints = 300;
        Hub().ToleranceIndication = 0;
        box = new QScrollArea(&host);
        box->setWidget(new QWidget);
        // The content has to follow the box, because some tests resize the box and expect the
        // panels to adapt.
        box->setWidgetResizable(true);
        // A frame would take pixels from the viewport and change every expected height.
        box->setFrameShape(QFrame::NoFrame);
        box->setGeometry(0, 0, 769, 493);
        combo = new QComboBox(&host);
        // One entry per graph set: the index chosen here is the row of GraphSets and GraphMode
        // that the page uses.
        for (int i = 0; i < 10; ++i)
            combo->addItem(QString::number(i));
        start = new QToolButton(&host);
        pause = new QToolButton(&host);
        // Without this Qt ignores setChecked(), and the tests could not read the pause state from
        // the button or the menu item.
        pause->setCheckable(true);
        pauseItem = new QAction(&host);
        pauseItem->setCheckable(true);
        page = std::make_unique<GraphPage>(GraphPage::Controls{box, combo, start, pause, pauseItem}, state,
                                           model, step);
        // Replaces the real clock. Otherwise the measured gaps would depend on how fast the test
        // runs.
        page->Now = [this] { return now; };
        host.resize(800, 500);
        // Shown so that layouts run and the charts can take mouse events at real positions.
        host.show();
        // Parameters 0..9: numbers -40..120 with one decimal; 10 two-state; 11 text.
        for (int p = 0; p < 10; ++p)
            define(p, TParamScale{-40, 120, 20, 1, TParamScale::Number});
        define(10, TParamScale{0, 1, 1, 0, TParamScale::TwoState});
        define(11, TParamScale{0, 0, 0, 0, TParamScale::Text});
    }
    void TearDown() override
    {
        Hub().ToleranceIndication = 0;
        DisplayFont::unregisterFont();
    }

    // Call it before useSet(), which sets up the panels from the name and scale stored here.
    void define(int p, const TParamScale& scale)
    {
        state.ParamName[static_cast<size_t>(p)] = QStringLiteral("P%1").arg(p);
        state.ParamScale[static_cast<size_t>(p)] = scale;
    }
    // Lets a test write the parameters in braces, also an empty list.
    void useSet(int set, std::initializer_list<int> params) { useSet(set, std::vector<int>(params)); }
    void useSet(int set, const std::vector<int>& params)
    {
        // Row layout: the count first, then the parameter numbers, the rest zero. The set {5, 10}
        // becomes 2, 5, 10, 0 and so on. The fill removes what a longer earlier set left behind.
        auto& row = state.GraphSets[static_cast<size_t>(set)];
        row.fill(0);
        row[0] = static_cast<int32_t>(params.size());
        int i = 1;
        for (int p : params)
            row[static_cast<size_t>(i++)] = p;
        combo->setCurrentIndex(set);
        // Called outright because a combo box signals nothing when the index stays the same, and
        // several tests rebuild the set already chosen.
        page->BuildGraphPage();
    }
    // Only stores the text and the alarm in the model; the page shows them at the next refresh().
    // Leaving out the alarm sets it back to 0.
    void value(int p, const std::string& text, int alarm = 0)
    {
        model.with([&](EngineData& d) {
            d.ValueText[static_cast<size_t>(p)] = text;
            d.LimitAlarm[static_cast<size_t>(p)] = alarm;
        });
    }
    // The clock moves before feed(), so the page measures exactly this gap since the last refresh.
    // The first refresh of a new trace is the exception: it advances by the nominal step.
    void refresh(std::chrono::milliseconds gap = 250ms)
    {
        now += gap;
        page->feed();
    }
    void refreshes(int n)
    {
        for (int i = 0; i < n; ++i)
            refresh();
    }
    // Also valid for panels beyond GraphCount: hidden charts exist and follow the time window too.
    TimeChart* chart(int k) { return page->ui.Graph[static_cast<size_t>(k - 1)]; }
    ChartModel& trace(int k) { return chart(k)->model(); }
    int panelHeight(int k) { return page->ui.Panel[static_cast<size_t>(k - 1)]->height(); }
    QString readout(int k) { return page->ui.Parametr[static_cast<size_t>(k - 1)]->text(); }
    // A disabled start button means that a diagnosis is running.
    void running(bool on) { start->setEnabled(!on); }
    // Every chart shows the same window (left, right).
    void expectWindow(double left, double right)
    {
        // Covers the shown panels only; tests that care about hidden charts check those
        // themselves.
        for (int k = 1; k <= page->GraphCount; ++k) {
            EXPECT_NEAR(trace(k).rangeXLow(), left, 1e-9) << k;
            EXPECT_NEAR(trace(k).rangeXHigh(), right, 1e-9) << k;
        }
    }
    std::vector<int> heights()
    {
        // Layout changes are posted as events, so the heights are right only after these have been
        // handled. Some tests call heights() just for this.
        QCoreApplication::processEvents();
        std::vector<int> h;
        for (int k = 1; k <= page->GraphCount; ++k)
            h.push_back(panelHeight(k));
        return h;
    }
};

// ---- Building and layout ------------------------------------------------------------------------------

// The read-out of panel k shows text whole.
::testing::AssertionResult readoutFits(const QLabel* readout, const QString& text)
{
    // Measured against the contents rectangle, because margins and frame are not available to the
    // text.
    const int width = QFontMetrics(readout->font()).horizontalAdvance(text);
    if (width <= readout->contentsRect().width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" is " << width << " px wide in a "
                                         << readout->contentsRect().width() << " px read-out";
}

// An end of a scale written as the page writes values, with a decimal comma: -40 with one decimal
// gives "-40,0".
QString scaleEnd(double v, int decimals)
{
    return QString::fromStdString(NumberText::fixed(v, 15, decimals));
}

// Goes through the number parameters of each listed profile and checks both ends of the scale in
// the read-out the page built for it.
TEST_F(GraphPageTest, ReadoutsFitTheWidestTextOfEveryProfileScale)
{
    for (int code : {1, 2, 7, 8, 9, 11, 12}) {
        EngineProfileState profile;
        EngineData data;
        januaryprofile::apply(code, "", profile, data);
        std::vector<int> numbers;
        // Unnamed entries and the two-state and text kinds are left out, as their read-outs show
        // no scale end.
        for (int p = 0; p < static_cast<int>(profile.ParamName.size()); ++p)
            if (!profile.ParamName[static_cast<size_t>(p)].empty() &&
                static_cast<int>(profile.ParamScale[static_cast<size_t>(p)].Kind) == TParamScale::Number) {
                define(p, profile.ParamScale[static_cast<size_t>(p)]);
                numbers.push_back(p);
            }
        // A set holds at most as many parameters as there are panels, so the list is shown in
        // portions: 20 numbers on 8 panels make sets of 8, 8 and 4.
        for (size_t first = 0; first < numbers.size(); first += GraphPage::Panels) {
            const size_t n = std::min<size_t>(GraphPage::Panels, numbers.size() - first);
            useSet(0, std::vector<int>(numbers.begin() + static_cast<long>(first),
                                       numbers.begin() + static_cast<long>(first + n)));
            for (size_t i = 0; i < n; ++i) {
                const TParamScale& sc = state.ParamScale[static_cast<size_t>(numbers[first + i])];
                const QLabel* readout = page->ui.Parametr[i];
                // Both ends are checked because a minus sign can make the smaller end the wider
                // text.
                for (double end : {sc.Min, sc.Max})
                    EXPECT_TRUE(readoutFits(readout, scaleEnd(end, static_cast<int>(sc.Decimals))))
                        << "unit " << code << ", parameter " << numbers[first + i];
            }
        }
    }
}

// Values may carry more decimals than their scale: the whole scale then fits with those decimals.
TEST_F(GraphPageTest, ReadoutsFitTheScaleWrittenWithTheDecimalsOfTheValues)
{
    struct Case
    {
        // The decimals are those of the value, not of the scale: a 0 to 800 scale without decimals
        // that receives "233,17" must have room for "800,00".
        TParamScale scale;
        std::string value;
        int decimals;
    };
    const Case cases[] = {
        {{0, 800, 200, 0, 0}, "233,17", 2},  {{5, 19, 3, 1, 0}, "13,72", 2},
        {{0, 10000, 2000, 0, 0}, "9950", 0}, {{-40, 160, 40, 0, 0}, "-40", 0},
        {{0, 1200, 200, 0, 0}, "1199,5", 1},
    };
    std::vector<int> params;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        define(i, cases[i].scale);
        params.push_back(i);
    }
    useSet(0, params);
    // The values must be fed before the widths are checked, since the page learns their decimals
    // only from the texts that arrive.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        value(i, cases[i].value);
    refresh();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const QLabel* readout = page->ui.Parametr[static_cast<size_t>(i)];
        EXPECT_EQ(readout->text(), QString::fromStdString(cases[i].value));
        for (const QString& text :
             {QString::fromStdString(cases[i].value), scaleEnd(cases[i].scale.Min, cases[i].decimals),
              scaleEnd(cases[i].scale.Max, cases[i].decimals)})
            EXPECT_TRUE(readoutFits(readout, text)) << "case " << i;
    }
}

// Every shown panel keeps its read-out inside it and its name legible: whole where there is room, else the
// lines that fit, cut short with "…", and the whole name as the tooltip. A panel lower than a read-out and
// one line (beside an enlarged chart) may show no name under the read-out; the panel's tooltip has it.
::testing::AssertionResult panelShowsItsNameAndReadout(const GraphPanelsUi& ui, int g, const QString& name,
                                                       bool mayHideName = false)
{
    const QLabel* caption = ui.ParText[static_cast<size_t>(g)];
    const QFrame* panel = ui.Panel[static_cast<size_t>(g)];
    const QFrame* frame = ui.ParPanel[static_cast<size_t>(g)];
    // Qt's bottom() is the last row inside the rectangle, so a frame at y 0 with height 44 ends at
    // 43 and just fits a 44 px panel.
    if (frame->geometry().bottom() >= panel->height())
        return ::testing::AssertionFailure() << "read-out ends at " << frame->geometry().bottom() << " in a "
                                             << panel->height() << " px panel";
    // A missing name passes only where the caller allows it, and only if the panel's tooltip
    // carries it.
    if (mayHideName && caption->text().isEmpty() && panel->toolTip() == name)
        return ::testing::AssertionSuccess();
    const QFontMetrics metrics(caption->font());
    if (caption->font().pixelSize() < ScreenScale::scaled(GraphPanelsUi::SmallestCaptionPixels))
        return ::testing::AssertionFailure() << "name drawn at " << caption->font().pixelSize() << " px";
    const QStringList lines = caption->text().split(u'\n');
    // The first line takes the full font height and each further one a line spacing, so three
    // lines need the height plus two spacings.
    const int height = metrics.height() + (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing();
    // An empty caption is tested by itself because splitting an empty text still yields one line,
    // which would pass the height check.
    if (caption->text().isEmpty() || height > caption->contentsRect().height() ||
        caption->geometry().bottom() >= panel->height())
        return ::testing::AssertionFailure()
               << lines.size() << " lines of the name in " << caption->contentsRect().height() << " px";
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > caption->contentsRect().width())
            return ::testing::AssertionFailure()
                   << '"' << line.toStdString() << "\" is wider than the name's room";
    // Line breaks stand where the name had spaces, so they are turned back before comparing.
    const bool whole = QString(caption->text()).replace(u'\n', u' ') == name;
    if (!whole && (!caption->text().endsWith(QChar(0x2026)) || caption->toolTip() != name))
        return ::testing::AssertionFailure()
               << '"' << caption->text().toStdString() << "\" is cut without a mark";
    return ::testing::AssertionSuccess();
}

// Checks the tightest layout twice: first with an enlarged chart and a gauge squeezing the other
// panels, then with equal charts beside the gauge.
TEST_F(GraphPageTest, EveryPanelShowsItsReadoutAndNameAtTheSmallestHeight)
{
    EngineProfileState profile;
    EngineData data;
    januaryprofile::apply(2, "", profile, data);
    std::vector<int> params;
    // Takes the first named parameters of the profile, so real names of differing length are
    // tried.
    for (int p = 0; p < static_cast<int>(profile.ParamName.size()) && params.size() < GraphPage::Panels; ++p)
        if (!profile.ParamName[static_cast<size_t>(p)].empty()) {
            const std::string_view name = profile.ParamName[static_cast<size_t>(p)];
            state.ParamName[static_cast<size_t>(p)] =
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            state.ParamScale[static_cast<size_t>(p)] = profile.ParamScale[static_cast<size_t>(p)];
            params.push_back(p);
        }
    // The loops below index params for each panel, so a shorter list has to stop the test here.
    ASSERT_EQ(params.size(), static_cast<size_t>(GraphPage::Panels));
    box->resize(box->width(), GraphPanelsUi::minimumHeight());
    useSet(0, params);
    page->GraphDblClick(2);      // one chart enlarged: the others lower than an equal share
    page->StaticTextDblClick(8); // and a gauge, lower still
    // Called for its event handling; the heights themselves are not needed.
    heights();
    for (int g = 0; g < GraphPage::Panels; ++g) {
        const QString name = state.ParamName[static_cast<size_t>(params[static_cast<size_t>(g)])];
        // Mode 0 is a normal chart, 1 an enlarged one and 2 a gauge or text panel. Only normal
        // charts are held to the name rules; for the others the read-out frame just has to end
        // inside the panel.
        if (state.GraphMode[0][static_cast<size_t>(g)] == 0)
            EXPECT_TRUE(panelShowsItsNameAndReadout(page->ui, g, name, true)) << "panel " << g + 1;
        else
            EXPECT_LT(page->ui.ParPanel[static_cast<size_t>(g)]->geometry().bottom(), panelHeight(g + 1))
                << "panel " << g + 1;
    }
    // The second double click takes the enlargement back. The last panel is still a gauge, so the
    // loop below leaves it out.
    page->GraphDblClick(2);
    heights();
    for (int g = 0; g < GraphPage::Panels - 1; ++g)
        EXPECT_TRUE(panelShowsItsNameAndReadout(
            page->ui, g, state.ParamName[static_cast<size_t>(params[static_cast<size_t>(g)])]))
            << "panel " << g + 1 << " of equal panels";
}

TEST_F(GraphPageTest, PanelsShareTheHeightWithOneEnlargedChartAndGauges)
{
    useSet(0, {1, 2, 3, 4});
    // The heights here fit 491 px shared out in whole pixels: 491 / 4 gives 122.
    EXPECT_EQ(heights(), (std::vector<int>{122, 122, 122, 122}));
    EXPECT_EQ(chart(1)->height(), 120);
    page->GraphDblClick(2);
    // The enlarged chart gets twice the equal share, 2 * 122 = 244, and the other three split the
    // rest: 247 / 3 gives 82.
    EXPECT_EQ(heights(), (std::vector<int>{82, 244, 82, 82}));
    page->StaticTextDblClick(4);
    // A gauge takes a fixed 44 px, which leaves 447 for three charts. The equal share is 149, the
    // enlarged chart gets 298, and the other two 149 / 2, cut to 74.
    EXPECT_EQ(heights(), (std::vector<int>{74, 298, 74, 44}));
    EXPECT_TRUE(chart(4)->isHidden());
    EXPECT_FALSE(page->ui.CGauge[3]->isHidden());
    EXPECT_TRUE(state.GHeight_label.startsWith(QStringLiteral("0,1,0,2,0,0,0,0,:")));
    page->GraphDblClick(2); // the enlarged chart becomes normal
    EXPECT_EQ(heights(), (std::vector<int>{149, 149, 149, 44}));
    page->GraphDblClick(1);
    // At most one chart of a set is enlarged, so enlarging chart 3 returns chart 1 to mode 0.
    page->GraphDblClick(3); // the enlargement moves
    EXPECT_EQ(state.GraphMode[0][0], 0);
    EXPECT_EQ(state.GraphMode[0][2], 1);
    // Going to a gauge and back ends in mode 0, not in the enlarged mode the panel had before.
    page->StaticTextDblClick(3); // an enlarged chart switched to a gauge loses its enlargement
    page->StaticTextDblClick(3);
    EXPECT_EQ(state.GraphMode[0][2], 0);
}

TEST_F(GraphPageTest, TwoChartsAndAGaugeNeverEnlarge)
{
    useSet(1, {1, 2, 3});
    page->StaticTextDblClick(3);
    // With only two charts beside the gauge the double click changes nothing: each keeps half of
    // the 447 px, cut to 223.
    page->GraphDblClick(1);
    EXPECT_EQ(state.GraphMode[1][0], 0);
    EXPECT_EQ(heights(), (std::vector<int>{223, 223, 44}));
}

TEST_F(GraphPageTest, TextPanelShowsNameAndValueOnly)
{
    useSet(2, {11, 1});
    // Building the page puts a text parameter into mode 2 by itself, as there is nothing to plot.
    EXPECT_EQ(state.GraphMode[2][0], 2);
    EXPECT_EQ(heights()[0], 44);
    EXPECT_FALSE(page->ui.TextValue[0]->isHidden());
    EXPECT_EQ(page->ui.TextValue[0]->text(), t(kNoValue));
    EXPECT_EQ(page->ui.TextName[0]->text(), QStringLiteral("P11"));
    EXPECT_TRUE(chart(1)->isHidden());
    EXPECT_TRUE(page->ui.ParPanel[0]->isHidden());
    // The double click that switches other panels between chart and gauge leaves a text panel as
    // it is.
    page->StaticTextDblClick(1);
    EXPECT_EQ(state.GraphMode[2][0], 2);
    EXPECT_TRUE(page->ui.CGauge[0]->isHidden());
    value(11, "abc");
    refresh();
    EXPECT_EQ(page->ui.TextValue[0]->text(), QStringLiteral("abc"));
    // A text adds no point to the trace, but its history is still recorded.
    EXPECT_EQ(trace(1).itemCount(), 0);
    EXPECT_EQ(page->historyText(0, 1), "abc");
}

// Every read-out gets a new text with each refresh: no refresh lays any widget out again, and each read-out
// still fills its frame (a number's) or its panel's width (a text's) after the panels change size.
TEST_F(GraphPageTest, RefreshesLayNothingOutAndReadoutsFollowTheirPanels)
{
    useSet(0, {1, 2, 11});
    // Run after each size change: the number read-outs must fill their frames, and the text value
    // must end a scaled 4 px before the panel's right edge. The further 1 is there because right()
    // names the last pixel inside.
    const auto follow = [&] {
        heights();
        for (size_t g : {0u, 1u})
            EXPECT_EQ(page->ui.Parametr[g]->geometry(), page->ui.ParPanel[g]->contentsRect())
                << "panel " << g + 1;
        EXPECT_EQ(page->ui.TextValue[2]->geometry().right(),
                  page->ui.Panel[2]->width() - ScreenScale::scaled(4) - 1);
    };
    follow();
    page->StaticTextDblClick(2); // a gauge: lower than the read-out's design height
    follow();
    box->resize(box->width() + 120, box->height());
    follow();

    // Created after the last resize, so that it counts only layout requests caused by refreshes.
    LayoutRequestSpy requests(QCoreApplication::instance());
    for (int i = 0; i < 5; ++i) {
        // The texts vary in length, from "-35,5" to "89,5", since a changed text length is what
        // could make a label ask for a new layout. The last round has i = 4: -35.5 + 125 = 89.5.
        value(1, NumberText::fixed(-35.5 + 31.25 * i, 15, 1));
        value(2, NumberText::fixed(100.0 - 7 * i, 15, 1));
        value(11, i % 2 ? "abc" : "текст");
        refresh();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(page->ui.TextValue[2]->text(), QString::fromUtf8("текст"));
    EXPECT_EQ(readout(1), QStringLiteral("89,5"));
    EXPECT_EQ(requests.count, 0);
}

TEST_F(GraphPageTest, EmptySetHidesEveryPanelAndStillWritesTheModes)
{
    // Cleared first, so the text found at the end must have been written by this build.
    state.GHeight_label.clear();
    useSet(3, {});
    EXPECT_EQ(page->GraphCount, 0);
    for (QFrame* panel : page->ui.Panel)
        EXPECT_TRUE(panel->isHidden());
    // Eight modes and a colon for each of the ten sets.
    EXPECT_EQ(state.GHeight_label, QStringLiteral("0,0,0,0,0,0,0,0,:").repeated(10));
}

TEST_F(GraphPageTest, PanelSetUpFollowsTheScale)
{
    useSet(0, {5, 10});
    const BarGauge* gauge = page->ui.CGauge[0];
    // Gauges count in whole units of the last decimal: with one decimal, -40 becomes -400 and 120
    // becomes 1200.
    EXPECT_EQ(gauge->model().minValue(), -400);
    EXPECT_EQ(gauge->model().maxValue(), 1200);
    // Before the first value the bar stands at the minimum, which is not zero here.
    EXPECT_EQ(gauge->model().progress(), -400);
    EXPECT_EQ(page->ui.TextGmin[0]->text(), QStringLiteral("-40,0"));
    EXPECT_EQ(page->ui.TextGmax[0]->text(), QStringLiteral("120,0"));
    EXPECT_TRUE(chart(1)->label(1).Visible);
    EXPECT_EQ(chart(1)->label(1).Caption, t(kTimeZero));
    // Label 2 is the maximum and label 3 the minimum; label 1 is the time.
    EXPECT_TRUE(chart(1)->label(2).Visible);
    EXPECT_FALSE(chart(2)->label(1).Visible);
    EXPECT_FALSE(chart(2)->label(2).Visible); // two-state: no extremes
    EXPECT_FALSE(chart(2)->label(3).Visible);
    expectWindow(0, -20);
    EXPECT_EQ(page->ui.Panel[0]->toolTip(), QStringLiteral("P5"));
}

// A scale without span and one with its ends swapped must leave the gauge at fraction 0 and still
// let the chart record and draw points.
TEST_F(GraphPageTest, ZeroAndUpsideDownRangesGiveEmptyGauges)
{
    define(1, TParamScale{50, 50, 0, 0, TParamScale::Number});
    define(2, TParamScale{100, -100, -5, 2, TParamScale::Number});
    useSet(0, {1, 2});
    for (int g = 0; g < 2; ++g) {
        const GaugeModel& gauge = page->ui.CGauge[static_cast<size_t>(g)]->model();
        EXPECT_LE(gauge.maxValue(), gauge.minValue() + 0) << g;
        EXPECT_EQ(gauge.fraction(), 0) << g;
    }
    value(1, "50");
    value(2, "7");
    refreshes(3);
    EXPECT_EQ(trace(2).pointCount(), 3);
    // Grabbing makes the chart paint itself, so drawing with the reversed range and negative step
    // is tried too.
    EXPECT_FALSE(chart(2)->grab().isNull());
}

// ---- Feeding ------------------------------------------------------------------------------------------

TEST_F(GraphPageTest, TimeCaptionAfterTheFirstRefreshUsesTheNominalStep)
{
    // Differs from the 0.25 s default, so the caption shows which of the two times the page used.
    step = 0.2;
    useSet(0, {1});
    refresh(3000ms); // a long gap before the first point does not count
    EXPECT_EQ(chart(1)->label(1).Caption,
              QStringLiteral("0") + t(kHours) + "0" + t(kMinutes) + "0,20" + t(kSeconds));
    refresh(500ms); // later refreshes advance by the time measured
    // 0.2 s from the nominal step and 0.5 s measured make 0.7, and the window ends 20 s below
    // that, at -19.3.
    EXPECT_NEAR(page->ChartTime, 0.7, 1e-9);
    expectWindow(0.7, -19.3);
    EXPECT_DOUBLE_EQ(trace(1).newest().X, page->ChartTime);
}

TEST_F(GraphPageTest, TimeText)
{
    const struct
    {
        double t;
        const char *h, *m, *s;
    } cases[] = {{0, "0", "0", "0,00"},
                 {3725.5, "1", "2", "5,50"},
                 {59.999, "0", "0", "60,00"},
                 {61, "0", "1", "1,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(GraphPage::timeText(c.t), t(c.h) + t(kHours) + t(c.m) + t(kMinutes) + t(c.s) + t(kSeconds))
            << c.t;
}

TEST_F(GraphPageTest, NumberPanelTracksItsExtremesAsText)
{
    useSet(0, {1});
    // "35,50" equals "35,5" as a number, so the maximum keeps the text that reached it first.
    for (const char* text : {"20,0", "35,5", "10,0", "35,50", "-3,0"}) {
        value(1, text);
        refresh();
    }
    EXPECT_EQ(chart(1)->label(2).Caption, QStringLiteral("max: 35,5")); // equal value does not rewrite
    EXPECT_EQ(chart(1)->label(3).Caption, QStringLiteral("min: -3,0"));
    EXPECT_EQ(readout(1), QStringLiteral("-3,0"));
    EXPECT_EQ(page->ui.CGauge[0]->model().progress(), -30);
    EXPECT_EQ(page->historyText(0, 1), "-3,0");
    // The history counts back from the newest text: 1 is "-3,0", 5 the first one fed, and anything
    // older gives an empty text.
    EXPECT_EQ(page->historyText(0, 5), "20,0");
    EXPECT_EQ(page->historyText(0, 6), "");
    useSet(0, {1}); // a new trace resets the extremes to the first value
    value(1, "50,0");
    refresh();
    EXPECT_EQ(chart(1)->label(3).Caption, QStringLiteral("min: 50,0"));
}

TEST_F(GraphPageTest, FullChartsDropTheirOldestPoint)
{
    Hub().Options.GraphPoints = 300;
    useSet(0, {1, 10});
    value(1, "1");
    value(10, kOn);
    refreshes(299);
    // A number trace has one start item and two items per point, 1 + 2 * 299 = 599; a two-state
    // trace has three per point, 1 + 3 * 299 = 898.
    EXPECT_EQ(trace(1).itemCount(), 599);
    EXPECT_EQ(trace(2).itemCount(), 898);
    refresh();
    // Both charts drop a point at the same refresh although their item counts differ, so they go
    // on covering the same time. The point at 0.25 s is gone and the trace now begins at 0.5.
    EXPECT_EQ(trace(1).pointCount(), 299);
    EXPECT_EQ(trace(2).pointCount(), 299);
    EXPECT_TRUE(trace(1).hasStart());
    EXPECT_DOUBLE_EQ(trace(1).point(0).X, 0.5);
    refreshes(2); // 302 refreshes: the history keeps the last 301 texts
    EXPECT_EQ(page->historyText(0, 301), "1");
    EXPECT_EQ(page->historyText(0, 302), "");
}

TEST_F(GraphPageTest, TwoStatePanelDrawsAStepAndRemembersItsWords)
{
    useSet(0, {10});
    value(10, kOff);
    refresh();
    value(10, kOn);
    refresh();
    const ChartPoint& edge = trace(1).newest();
    EXPECT_DOUBLE_EQ(edge.Y, 1);
    // The new point reaches back to the time of the one before it, which draws the change as a
    // step and not as a slope.
    EXPECT_DOUBLE_EQ(edge.BackX, trace(1).point(0).X);
    // The page learns the two words from the texts it is fed. These arrays are indexed from 1,
    // unlike GraphAlarm.
    EXPECT_EQ(page->GraphOneWord[1], t(kOn));
    EXPECT_EQ(page->GraphZeroWord[1], t(kOff));
    EXPECT_EQ(page->ui.CGauge[0]->model().progress(), 1);
    EXPECT_EQ(readout(1), t(kOn));
}

// Seven segments draw the numbers; a word in a read-out ("RUS" would read "rub") takes the word face.
TEST_F(GraphPageTest, ReadoutsDrawWordsLegiblyAndNumbersInTheDisplayFont)
{
    if (!QFile::exists(DisplayFont::WordFontFile))
        GTEST_SKIP() << "no fourteen-segment face";
    useSet(0, {0, 11});
    // "---" in place of a word counts as no word, so it stays in the display font.
    const std::pair<const char*, const char*> shown[] = {{"12,5", "RUS"}, {"-3,0", "EUR"}, {"---", "---"}};
    for (const auto& [number, word] : shown) {
        value(0, number);
        value(11, word);
        refresh();
        ASSERT_EQ(readout(2), t(word));
        EXPECT_EQ(page->ui.Parametr[0]->font().family(), DisplayFont::family()) << number;
        EXPECT_EQ(page->ui.Parametr[1]->font().family().startsWith(QStringLiteral("DSEG14")),
                  std::string(word) != "---")
            << word;
    }
}

TEST_F(GraphPageTest, AlarmColoursOnlyWithToleranceIndication)
{
    useSet(0, {1});
    value(1, "200", 1);
    refresh();
    EXPECT_FALSE(trace(1).newest().Alarm);
    EXPECT_EQ(page->ui.Parametr[0]->palette().color(QPalette::WindowText), TimeChart::TraceColor);
    // The alarm is remembered even while the indication is off; only the colour depends on the
    // hub's setting.
    EXPECT_EQ(page->GraphAlarm[0], 1);
    Hub().ToleranceIndication = 1;
    // The setting takes effect with the next refresh, which gives the new point and the read-out
    // the alarm colour.
    refresh();
    EXPECT_TRUE(trace(1).newest().Alarm);
    EXPECT_EQ(page->ui.Parametr[0]->palette().color(QPalette::WindowText), TimeChart::AlarmColor);
}

TEST_F(GraphPageTest, PausedRefreshesMoveNothingButTheWordsAndAlarms)
{
    useSet(0, {1, 10});
    value(1, "5");
    refreshes(3);
    page->SpeedButton4Click();
    EXPECT_TRUE(pause->isChecked());
    EXPECT_TRUE(pauseItem->isChecked());
    // Dragging is possible only while the charts are held.
    EXPECT_EQ(chart(2)->mouseAction(), TimeChart::MouseAction::PanHoriz);
    const QString caption = chart(1)->label(1).Caption;
    value(1, "9", 1);
    value(10, kOn);
    refresh();
    EXPECT_EQ(trace(1).pointCount(), 3);
    EXPECT_EQ(chart(1)->label(1).Caption, caption);
    EXPECT_EQ(readout(1), QStringLiteral("5"));
    // Alarms and two-state words are still taken from the model during a pause, while points,
    // captions and read-outs stay.
    EXPECT_EQ(page->GraphAlarm[0], 1);
    EXPECT_EQ(page->GraphOneWord[2], t(kOn));
}

// ---- Time window, pause and drag ----------------------------------------------------------------------

TEST_F(GraphPageTest, WidthStepsMoveOnlyTheRightEdge)
{
    useSet(0, {1, 2});
    page->SpeedButton6Click(); // at step 0 nothing
    expectWindow(0, -20);
    // One click more than there are steps: the width stops at step 5.
    for (int i = 0; i < 6; ++i)
        page->SpeedButton5Click();
    EXPECT_EQ(page->GraphWidthStep, 5);
    // Each step takes 2 s off the 20: step 5 leaves 10 s and step 4 leaves 12 s.
    expectWindow(0, -10);
    EXPECT_DOUBLE_EQ(page->windowWidth(), 10);
    EXPECT_DOUBLE_EQ(trace(8).rangeXHigh(), -10); // hidden charts too
    page->SpeedButton6Click();
    expectWindow(0, -12);
    useSet(0, {1, 2}); // the width survives a rebuild
    expectWindow(0, -12);
}

TEST_F(GraphPageTest, ResumingShowsTheNewestPointAtTheLeftBorder)
{
    useSet(0, {1, 2, 3});
    value(1, "5");
    refreshes(40); // 10 s
    page->SpeedButton4Click();
    // The charts are moved by different amounts, so a common window afterwards shows that each one
    // was set anew and not just shifted.
    trace(1).shiftX(-4); // dragged back
    trace(3).shiftX(-6);
    page->SpeedButton4Click();
    expectWindow(10, -10);
    EXPECT_FALSE(pause->isChecked());
    EXPECT_EQ(chart(3)->mouseAction(), TimeChart::MouseAction::None);
}

TEST_F(GraphPageTest, ResumingWithoutPointsKeepsTheDragMode)
{
    // Panel 1 shows a text parameter and holds no points, so there is no newest time to return to.
    // The pause ends all the same, and chart 2 keeps its drag mode.
    useSet(0, {11, 1});
    refreshes(2);
    page->SpeedButton4Click();
    page->SpeedButton4Click();
    EXPECT_EQ(page->Paused, 0);
    EXPECT_EQ(chart(2)->mouseAction(), TimeChart::MouseAction::PanHoriz);
}

TEST_F(GraphPageTest, ReleaseAfterADragKeepsTheWindowOnTheTrace)
{
    useSet(0, {1, 2, 3});
    value(1, "5");
    refreshes(240); // 60 s recorded
    page->SpeedButton4Click();
    // 240 refreshes of 0.25 s. That is below the point limit, so the first point at 0.25 s is
    // still there.
    const double newest = 60;
    const double oldest = trace(3).point(0).X;
    ASSERT_DOUBLE_EQ(oldest, 0.25);

    // Only the dragged chart is moved here; releasing the mouse must correct it and carry the
    // others along. The left edge of 63 goes back to 60.
    trace(3).setRangeX(newest + 3, newest - 17); // left edge later than the newest point
    page->GraphMouseUp(3);
    expectWindow(newest, newest - 20);

    // The right edge of -4.75 moves up to the oldest point, which gives the window 20.25 to 0.25.
    trace(3).setRangeX(oldest + 15, oldest - 5); // right edge earlier than the oldest point
    page->GraphMouseUp(3);
    expectWindow(oldest + 20, oldest);

    trace(3).setRangeX(30, 10); // inside: all charts follow the dragged one
    page->GraphMouseUp(3);
    expectWindow(30, 10);

    trace(1).setRangeX(oldest + 10, oldest - 10); // the first chart checks both rules itself
    page->GraphMouseUp(1);
    expectWindow(oldest + 20, oldest);
}

TEST_F(GraphPageTest, ShortRecordingsSnapBackToTheNewestPoint)
{
    useSet(0, {1, 2});
    value(1, "5");
    refreshes(32); // 8 s
    page->SpeedButton4Click();
    // Eight seconds cannot fill a 20 s window. Putting the oldest point at the right border would
    // need a left edge of 20.25, later than the newest point, so the newest point at 8 decides.
    trace(2).setRangeX(5, -15);
    page->GraphMouseUp(2);
    expectWindow(8, -12);
}

TEST_F(GraphPageTest, RealDragPansThePausedChart)
{
    useSet(0, {1, 2});
    value(1, "5");
    refreshes(240);
    page->SpeedButton4Click();
    // The chart needs its final size before pixel positions are taken from it.
    QCoreApplication::processEvents();
    TimeChart* c = chart(2);
    const QPoint from(c->width() / 2, c->height() / 2);
    // A quarter of the plot's width is a quarter of the 20 s window.
    const QPoint to = from + QPoint(static_cast<int>(c->plotArea().width() / 4), 0); // 5 s
    QTest::mousePress(c, Qt::LeftButton, {}, from);
    QTest::mouseMove(c, to);
    QTest::mouseRelease(c, Qt::LeftButton, {}, to);
    // Dragged to the right: later than the newest point, so every chart snaps back to it.
    EXPECT_NEAR(trace(1).rangeXLow(), 60, 1e-9);
    EXPECT_NEAR(trace(2).rangeXLow(), 60, 1e-9);
    QTest::mousePress(c, Qt::LeftButton, {}, to);
    QTest::mouseMove(c, from);
    QTest::mouseRelease(c, Qt::LeftButton, {}, from);
    // Dragging back to the left moves the window 5 s into the past, from 60 to 55. The tolerance
    // covers rounding to whole pixels.
    EXPECT_NEAR(trace(1).rangeXLow(), 55, 0.2);
    EXPECT_NEAR(trace(7).rangeXLow(), trace(1).rangeXLow(), 1e-9);
}

// ---- Cursor -------------------------------------------------------------------------------------------

TEST_F(GraphPageTest, CursorPicksTheNearestPointOnEveryPanel)
{
    useSet(0, {1, 10, 2});
    for (int i = 1; i <= 8; ++i) { // points at 0.25 .. 2.0 s
        value(1, std::to_string(i));
        value(10, i % 2 ? kOff : kOn);
        value(2, std::to_string(10 * i));
        refresh();
    }
    const struct
    {
        double x;
        int index;
    } cases[] = {{0.7, 3}, {0.625, 3}, {0.6, 2}, {0.1, 1}, {5.0, 8}};
    for (const auto& c : cases) {
        page->CursorX = c.x;
        page->ShowCursorValues();
        EXPECT_EQ(page->CursorIndex, c.index) << c.x;
    }
    page->CursorX = 0.7;
    page->ShowCursorValues();
    // Point 3 of 8 is the sixth text back in the history, because the cursor counts from the
    // oldest and the history from the newest.
    EXPECT_EQ(readout(1), QStringLiteral("3"));
    EXPECT_EQ(readout(2), t(kOff)); // zero word recorded by the feeding
    EXPECT_EQ(readout(3), QStringLiteral("30"));
    EXPECT_EQ(page->ui.CGauge[2]->model().progress(), 300);
    // The cross-hair stands on the chosen point, not at the 0.7 that was asked for.
    EXPECT_DOUBLE_EQ(*trace(3).crossHair(), 0.75);
    EXPECT_EQ(chart(1)->label(1).Caption,
              QStringLiteral("0") + t(kHours) + "0" + t(kMinutes) + "0,75" + t(kSeconds));
}

TEST_F(GraphPageTest, RightClickOnlyWhileTheChartsStandStill)
{
    useSet(0, {1, 2});
    value(1, "5");
    refreshes(8);
    TimeChart* c = chart(2);
    QCoreApplication::processEvents();
    const QPoint at(static_cast<int>(c->pixelX(0.75)), c->height() / 2);
    running(true);
    // Set to a value the clicks at 0.75 s would not give, so an ignored click can be told from an
    // accepted one.
    page->CursorIndex = 8;
    QTest::mousePress(c, Qt::RightButton, {}, at);
    EXPECT_EQ(page->CursorIndex, 8);
    running(false);
    QTest::mousePress(c, Qt::LeftButton, {}, at);
    EXPECT_EQ(page->CursorIndex, 8);
    QTest::mousePress(c, Qt::RightButton, {}, at);
    EXPECT_EQ(page->CursorIndex, 3);
    // A running diagnosis does not block the cursor as long as the page is paused. 1.5 s is point
    // 6.
    running(true);
    page->SpeedButton4Click();
    QTest::mousePress(c, Qt::RightButton, {}, QPoint(static_cast<int>(c->pixelX(1.5)), c->height() / 2));
    EXPECT_EQ(page->CursorIndex, 6);
}

TEST_F(GraphPageTest, CursorOutsideTheWindowBringsItIntoView)
{
    useSet(0, {1, 2});
    value(1, "5");
    refreshes(160); // 40 s
    page->SpeedButton4Click();
    page->CursorIndex = 1; // 0.25 s: far right of the window (40, 20)
    page->ShowCursorTime();
    // The window moves only as far as needed: a point beyond the right edge comes to the right
    // border, one beyond the left edge to the left border.
    expectWindow(20.25, 0.25);
    page->CursorIndex = 160; // 40 s: left of it
    page->ShowCursorTime();
    expectWindow(40, 20);
}

TEST_F(GraphPageTest, ArrowKeysStepTheCursorWithinThePoints)
{
    useSet(0, {10, 1});
    value(10, kOn);
    refreshes(3);
    running(true);
    // The result tells whether the cursor moved. It is false while the charts run and at either
    // end of the points, here 1 and 3.
    EXPECT_FALSE(page->cursorKey(true)); // running, not paused
    page->SpeedButton4Click();
    page->CursorIndex = 1;
    EXPECT_TRUE(page->cursorKey(true));
    EXPECT_TRUE(page->cursorKey(true));
    EXPECT_FALSE(page->cursorKey(true)); // no newer point
    EXPECT_EQ(page->CursorIndex, 3);
    EXPECT_TRUE(page->cursorKey(false));
    EXPECT_EQ(page->CursorIndex, 2);
    page->CursorIndex = 1;
    EXPECT_FALSE(page->cursorKey(false));
}

TEST_F(GraphPageTest, ChoosingASetEndsThePause)
{
    useSet(0, {1});
    value(1, "5");
    refreshes(4);
    page->SpeedButton4Click();
    page->CursorIndex = 3;
    useSet(1, {2});
    EXPECT_EQ(page->Paused, 0);
    EXPECT_FALSE(pause->isChecked());
    EXPECT_EQ(page->CursorIndex, 1);
    // The next refresh starts a new trace, so it advances by the nominal step and not by the time
    // since the last set.
    EXPECT_TRUE(page->NewTrace);
    EXPECT_EQ(trace(1).itemCount(), 0);
}

TEST_F(GraphPageTest, ClearingEmptiesTheShownChartsAndRestartsTime)
{
    useSet(0, {1, 2});
    value(1, "5");
    refreshes(10);
    page->GraphClear();
    EXPECT_EQ(trace(1).itemCount(), 0);
    EXPECT_EQ(trace(2).itemCount(), 0);
    EXPECT_EQ(chart(1)->label(1).Caption, t(kTimeZero));
    // The model still holds "5"; the read-out stays empty of it until the next refresh.
    EXPECT_EQ(readout(1), t(kNoValue));
    expectWindow(0, -20);
    // The 2 s gap does not count after clearing: chart time starts again with one nominal step.
    refresh(2000ms);
    EXPECT_DOUBLE_EQ(page->ChartTime, 0.25);
}

} // namespace
