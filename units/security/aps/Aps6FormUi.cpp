/*
 * Builds the single page of the APS-6 window: two grids on the left, two on the right, and the
 * input and output controls below the right-hand ones. The parameter row count and the list items
 * come from the tables, so list positions match table entries.
 */
#include "units/security/aps/Aps6FormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

void Aps6FormUi::setupUi(QWidget* page)
{
    designPages({page}, 1012, 470);
    setupGrids(page);
    setupControls(page);
}

void Aps6FormUi::setupGrids(QWidget* page)
{
    StringGrid1 =
        titledGrid(page, {"Panel1", apstexts::kGroupParameters, {8, 8, 412, 228}},
                   {"StringGrid1", GridKind::Plain, {304, 100}, 20, int(Aps6ParameterRows.size())}, 204);
    // Disabled, the grid takes no mouse or keyboard input; its cells can still be set from code.
    StringGrid1->setEnabled(false);
    // The three lists start with one row; ApsWindow::showList adds rows when an answer needs more.
    StringGrid4 = titledGrid(page, {"Panel4", aps6texts::kGroupState, {8, 244, 412, 218}},
                             {"StringGrid4", GridKind::Plain, {2, 380}, 18, 1}, 194);
    StringGrid2 = titledGrid(page, {"Panel2", aps6texts::kGroupStored, {428, 8, 576, 176}},
                             {"StringGrid2", GridKind::Code, {70, 460}, 18, 1}, 152);
    StringGrid3 = titledGrid(page, {"Panel3", aps6texts::kGroupCurrent, {428, 192, 576, 128}},
                             {"StringGrid3", GridKind::Code, {70, 460}, 18, 1}, 104);
}

void Aps6FormUi::setupControls(QWidget* page)
{
    group(page, {"Panel5", aps6texts::kGroupInput, {428, 328, 250, 96}});
    ComboBox2 = at<QComboBox>(page, "ComboBox2", {438, 356, 230, 22});
    // Items go in table order, so the current index is also the index into Aps6Inputs.
    for (const Aps6Input& input : Aps6Inputs)
        ComboBox2->addItem(t(input.Item));
    Label1 = text(page, "Label1", apstexts::kNoValue, {438, 392, 230, 20});
    // font() gives read-only access to the label's font, so the change is made on a copy and set
    // back.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    group(page, {"Panel6", apstexts::kGroupControl, {686, 328, 318, 96}});
    ComboBox1 = at<QComboBox>(page, "ComboBox1", {696, 356, 298, 22});
    for (const Aps6Output& output : Aps6Outputs)
        ComboBox1->addItem(t(output.Item));
    Button2 = button(page, "Button2", aps6texts::kSwitchOff, {696, 388, 140, 26});
    Button3 = button(page, "Button3", apstexts::kSwitchOn, {854, 388, 140, 26});
    Button1 = button(page, "Button1", apstexts::kClearCodes, {686, 434, 150, 28});
}
