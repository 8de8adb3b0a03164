/*
 * Builds the controls of both window pages and stores them in the members that the window later
 * fills and connects. Grid heights come from the row-label tables, so a longer table gives a
 * taller group and pushes down the groups stacked under it. setupUi must run before the members
 * are used, as they are null until then.
 */
#include "units/body/kalina_norma/EPNormaFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace epnormatexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

// Grid and frame height must be worked out from the same row height, or the rows no longer fit
// their group.
constexpr int kRowHeight = 17;
constexpr int kCodeRowHeight = 18;

// A group of one name-and-value grid, as high as its rows.
StringGrid* valueGroup(QWidget* page, const TitledFrame& group, const char* name, int labelWidth,
                       int rowCount)
{
    return unitparts::valueGroup(page, group, name, {labelWidth, 50}, kRowHeight, rowCount);
}

int groupHeight(int rowCount)
{
    return unitparts::groupHeight(rowCount, kRowHeight);
}

} // namespace

void EPNormaFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    designPages(pages, 1012, 470);
    setupParametersPage(pages.at(0));
    // Two pages are required: at() throws if the list is shorter.
    setupErrorsPage(pages.at(1));
}

void EPNormaFormUi::setupParametersPage(QWidget* page)
{
    const int grid4 = rowsOf(kStringGrid4Rows);
    const int grid2 = rowsOf(kStringGrid2Rows);
    const int grid5 = rowsOf(kStringGrid5Rows);
    StringGrid4 = valueGroup(page, {"Panel1", kGroupParameters, {8, 8, 404, groupHeight(grid4)}},
                             "StringGrid4", 350, grid4);
    // The top margin of 8, the first group's height and a gap of 8 add up to this position.
    const int outputsTop = 16 + groupHeight(grid4);
    StringGrid2 = valueGroup(page, {"Panel3", kGroupOutputs, {8, outputsTop, 404, groupHeight(grid2)}},
                             "StringGrid2", 350, grid2);
    StringGrid5 = valueGroup(page, {"Panel2", kGroupSecurity, {420, 8, 404, groupHeight(grid5)}},
                             "StringGrid5", 350, grid5);
    // Steps of 112 put the four read-outs at 8, 120, 232 and 344.
    for (size_t i = 0; i < Parametr.size(); ++i) {
        const ReadOut r =
            readOut(page, static_cast<int>(i + 1), kParText[i], 862, 8 + 112 * static_cast<int>(i));
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
        // The longest caption takes three lines.
        ParText[i]->resize(ParText[i]->width(), scaled(48));
    }
    setupConfiguration(page);
}

void EPNormaFormUi::setupConfiguration(QWidget* page)
{
    // Continues the sum of outputsTop by one group: a margin of 8 and two gaps of 8 make 24. A
    // group added to this column has to be counted here too.
    const int top = 24 + groupHeight(rowsOf(kStringGrid4Rows)) + groupHeight(rowsOf(kStringGrid2Rows));
    group(page, {"Panel4", kGroupConfiguration, {8, top, 404, 62}});
    ComboBox6 = at<QComboBox>(page, "ComboBox6", {16, top + 28, 216, 22});
    for (const char* item : kConfigurationItems)
        ComboBox6->addItem(t(item));
    // With an item chosen from the start, a click gives a command of 1 to 3; an index of -1 would
    // give 0, which means no command.
    ComboBox6->setCurrentIndex(0);
    Button14 = at<QPushButton>(page, "Button14", {240, top + 27, 80, 24});
    Button14->setText(t(kButton14));
    Button13 = at<QPushButton>(page, "Button13", {326, top + 27, 80, 24});
    Button13->setText(t(kButton13));
}

void EPNormaFormUi::setupErrorsPage(QWidget* page)
{
    StringGrid1 = titledGrid(page, {"Panel5", kGroupErrors, {8, 8, 600, 440}},
                             {"StringGrid1", GridKind::Code, {70, 510}, kCodeRowHeight, 1}, 418);
    // Disabling stops mouse and keyboard input only; the code still writes the rows.
    StringGrid1->setEnabled(false);
    Button1 = at<QPushButton>(page, "Button1", {620, 28, 190, 27});
    Button1->setText(t(kButton1));
    Button2 = at<QPushButton>(page, "Button2", {620, 64, 190, 27});
    Button2->setText(t(kButton2));
    const int radio = rowsOf(kStringGrid3Rows);
    // Three rows of 18 plus 2 make this grid 56 high.
    StringGrid3 = titledGrid(
        page, {"Panel6", kGroupRadio, {620, 104, 378, unitparts::groupHeight(radio, kCodeRowHeight)}},
        {"StringGrid3", GridKind::Value, {320, 50}, kCodeRowHeight, radio}, radio * kCodeRowHeight + 2);
}
