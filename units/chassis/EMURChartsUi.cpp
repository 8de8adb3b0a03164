/*
 * Lays out the charts page and the trouble-code page of a power-steering window inside the unit
 * frame. setupCharts stacks one panel per ChartPanelSpec in a scrolling column, leaves SidePanel
 * beside it for the caller to fill, and adds three tool buttons. The vectors of panels, numbers,
 * read-outs and graphs grow together, so one index means the same chart in each. fitChart later
 * adapts a graph to the current width of its panel.
 */
#include "units/chassis/EMURChartsUi.h"

#include "forms/FormParts.h"
#include "forms/UnitFormParts.h"
#include "forms/UnitFrameUi.h"
#include "units/chassis/EMURFormTexts.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

using namespace emurformtexts;
using namespace unitparts;
using formparts::t;

namespace {

constexpr int kPanelHeight = 92;
constexpr int kNumberPixels = 24;

QLabel* chartNumber(QFrame* panel, int n)
{
    // Chart 1 is named StaticText21. The temporary string lives until the call ends, which is long
    // enough for its c_str().
    auto* number = at<QLabel>(panel, ("StaticText" + std::to_string(20 + n)).c_str(), {4, 4, 30, 40});
    number->setText(QString::number(n));
    QFont f = number->font();
    f.setBold(true);
    f.setPixelSize(scaled(kNumberPixels));
    number->setFont(f);
    return number;
}

QToolButton* chartButton(UnitFrameUi& frame, const char* name, const char* caption, int at)
{
    QToolButton* b = formparts::toolButton(frame.ToolBar1, name, caption);
    b->setMinimumWidth(scaled(72));
    b->setFont(frame.SpeedButton1->font());
    // The button starts hidden and setupCharts does not show it, so the window has to.
    b->hide();
    frame.Layout->insertWidget(at, b);
    return b;
}

} // namespace

// Meant to run once per object: the vectors are only appended to, so a second call would leave the
// first set of panels at the front.
void EMURChartsUi::setupCharts(UnitFrameUi& frame, std::span<const ChartPanelSpec> charts, int designHeight)
{
    designPages(frame.Page, 1012, designHeight);
    QWidget* page = frame.Page.at(0);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ScrollBox3 = formparts::named(new QScrollArea(page), "ScrollBox3");
    ScrollBox3->setFrameShape(QFrame::NoFrame);
    // The column follows the width of the scroll area, so the panels stretch sideways and only
    // vertical scrolling is needed.
    ScrollBox3->setWidgetResizable(true);
    ScrollBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = formparts::named(new QWidget, "ScrollBox3Column");
    Stack = new QVBoxLayout(column);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(0);
    // The column was created without a parent; setWidget hands its ownership to the scroll area.
    ScrollBox3->setWidget(column);
    // The stretch of 1 gives the charts all the width that the fixed SidePanel leaves.
    row->addWidget(ScrollBox3, 1);
    SidePanel = formparts::named(new QWidget(page), "SidePanel");
    SidePanel->setFixedWidth(scaled(SideWidth));
    row->addWidget(SidePanel);

    for (size_t k = 0; k < charts.size(); ++k) {
        // Names count from 1 but the vectors from 0: k = 4 makes Panel5 and Graph5, both stored at
        // index 4.
        const int n = static_cast<int>(k) + 1;
        auto* panel = formparts::named(new QFrame(column), ("Panel" + std::to_string(n)).c_str());
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setFixedHeight(scaled(kPanelHeight));
        panel->setToolTip(t(charts[k].Caption));
        Panel.push_back(panel);
        Number.push_back(chartNumber(panel, n));
        const ReadOut r = readOut(panel, n, charts[k].Caption, 44, 4);
        ParPanel.push_back(r.Panel);
        Parametr.push_back(r.Value);
        ParText.push_back(r.Caption);
        auto* chart = at<TimeChart>(panel, ("Graph" + std::to_string(n)).c_str(), {ChartLeft, 1, 614, 90});
        Graph.push_back(chart);
        Stack->addWidget(panel);
    }
    // Takes up the spare height below, so the panels stay together at the top.
    Stack->addStretch(1);

    // Pause, narrower, wider: after the save-log button.
    const int after = frame.Layout->indexOf(frame.SpeedButton3) + 1;
    // Each insertion pushes later items along, so the positions go up by one and the buttons
    // appear as SpeedButton4, SpeedButton6, SpeedButton5.
    SpeedButton4 = chartButton(frame, "SpeedButton4", kPause, after);
    SpeedButton4->setCheckable(true);
    SpeedButton6 = chartButton(frame, "SpeedButton6", kNarrower, after + 1);
    SpeedButton5 = chartButton(frame, "SpeedButton5", kWider, after + 2);

    QWidget* codes = frame.Page.at(1);
    StringGrid1 = titledGrid(codes, {"Panel20", kErrorsHeader, {8, 8, 604, 420}},
                             {"StringGrid1", UnitFrameUi::GridKind::Code, {70, 510}, 36, 1}, 398);
    Button1 = at<QPushButton>(codes, "Button1", {628, 26, 160, 30});
    Button1->setText(t(kClearErrors));
    Button2 = at<QPushButton>(codes, "Button2", {628, 66, 160, 30});
    Button2->setText(t(kResetUnit));
}

// k must be below the number of charts, as neither vector checks it.
void EMURChartsUi::fitChart(size_t k)
{
    TimeChart* chart = Graph[k];
    const int left = scaled(ChartLeft);
    // Uses the panel's width at the time of the call, so it must be repeated after a resize. With
    // a left edge of 200, a panel 700 wide gives 498; a panel too narrow gives 1 instead of a
    // negative width.
    chart->setGeometry(left, 1, std::max(1, Panel[k]->width() - left - 2), chart->height());
}
