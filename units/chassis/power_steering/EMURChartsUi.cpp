/*
 * Builds the widgets of the chart page and the trouble-code page and keeps pointers to them for
 * the form. setupCharts appends to parallel vectors, where index k means the same chart in each,
 * so it is meant to run once per object. Sizes given here are starting values: the form later sets
 * the panel heights, and fitChart matches each chart to its panel's width.
 */
#include "units/chassis/power_steering/EMURChartsUi.h"

#include "forms/FormParts.h"
#include "forms/UnitFormParts.h"
#include "forms/UnitFrameUi.h"
#include "platform/QtText.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "widgets/ChartLabels.h"
#include "widgets/ScreenScale.h"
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

namespace {

constexpr int kPanelHeight = 92;
constexpr int kNumberPixels = 24;

QLabel* chartNumber(QFrame* panel, int n)
{
    // Names begin at StaticText21 for chart 1, clear of the lamps' StaticText2 to StaticText7.
    auto* number = at<QLabel>(panel, ("StaticText" + std::to_string(20 + n)).c_str(), {4, 4, 30, 40});
    number->setText(QString::number(n));
    QFont f = number->font();
    f.setBold(true);
    f.setPixelSize(scaled(kNumberPixels));
    number->setFont(f);
    return number;
}

// At the foot of the side panel, in a row.
QToolButton* chartButton(QWidget* side, const char* name, const char* caption, int place, int designHeight)
{
    // A pitch of 80 with a width of 76 leaves gaps of 4; the third button runs from 168 to 244,
    // inside the 250 of SideWidth.
    auto* b = at<QToolButton>(side, name, {8 + 80 * place, designHeight - 40, 76, 30});
    b->setText(t(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

void EMURChartsUi::setupCharts(UnitFrameUi& frame, std::span<const ChartPanelDesign> charts, int designHeight)
{
    designPages(frame.Page, 1012, designHeight);
    QWidget* page = frame.Page.at(0);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ScrollBox3 = formparts::named(new QScrollArea(page), "ScrollBox3");
    ScrollBox3->setFrameShape(QFrame::NoFrame);
    // Makes the column follow the viewport's width, so the panels, and through fitChart the
    // charts, widen with the window.
    ScrollBox3->setWidgetResizable(true);
    ScrollBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, because setWidget hands it to the scroll area, which then owns it.
    auto* column = formparts::named(new QWidget, "ScrollBox3Column");
    Stack = new QVBoxLayout(column);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(0);
    ScrollBox3->setWidget(column);
    row->addWidget(ScrollBox3, 1);
    SidePanel = formparts::named(new QWidget(page), "SidePanel");
    SidePanel->setFixedWidth(scaled(SideWidth));
    row->addWidget(SidePanel);

    for (size_t k = 0; k < charts.size(); ++k) {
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
        ChartLabels::place(chart, ScreenScale::ScaleX());
        Graph.push_back(chart);
        Stack->addWidget(panel);
    }
    // Takes up the height left under the panels, so that they stay at the top.
    Stack->addStretch(1);

    SpeedButton4 = chartButton(SidePanel, "SpeedButton4", kPause, 0, designHeight);
    SpeedButton4->setCheckable(true);
    SpeedButton6 = chartButton(SidePanel, "SpeedButton6", kNarrower, 1, designHeight);
    SpeedButton5 = chartButton(SidePanel, "SpeedButton5", kWider, 2, designHeight);

    QWidget* codes = frame.Page.at(1);
    StringGrid1 = titledGrid(codes, {"Panel20", kErrorsHeader, {8, 8, 604, 420}},
                             {"StringGrid1", UnitFrameUi::GridKind::Code, {70, 510}, 36, 1}, 398);
    Button1 = button(codes, "Button1", kClearErrors, {628, 26, 160, 30});
    Button2 = button(codes, "Button2", kResetUnit, {628, 66, 160, 30});
}

void EMURChartsUi::fitChart(size_t k)
{
    TimeChart* chart = Graph[k];
    const int left = scaled(ChartLeft);
    // At scale 1 a panel 762 wide gives a chart of 580 starting at 180, with 2 pixels free at the
    // right. The lower bound of 1 covers a panel narrower than its read-out.
    chart->setGeometry(left, 1, std::max(1, Panel[k]->width() - left - 2), chart->height());
}
