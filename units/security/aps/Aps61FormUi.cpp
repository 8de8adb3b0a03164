/*
 * Builds the window's single page: the parameter grid, the error grid, and the output choice with
 * its buttons.
 */
#include "units/security/aps/Aps61FormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/Aps61Texts.h"
#include "units/security/aps/ApsTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QPushButton>

using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

void Aps61FormUi::setupUi(QWidget* page)
{
    designPages({page}, 1012, 470);
    StringGrid1 =
        titledGrid(page, {"Panel1", apstexts::kGroupParameters, {8, 8, 412, 348}},
                   {"StringGrid1", GridKind::Plain, {304, 100}, 20, int(Aps61ParameterRows.size())}, 324);
    // Disabled because it is for display: it takes no clicks or keyboard focus.
    StringGrid1->setEnabled(false);
    StringGrid2 = titledGrid(page, {"Panel2", aps61texts::kGroupErrors, {428, 8, 576, 348}},
                             {"StringGrid2", GridKind::Code, {70, 460}, 18, 1}, 324);
    group(page, {"Panel3", apstexts::kGroupControl, {8, 364, 412, 96}});
    ComboBox1 = at<QComboBox>(page, "ComboBox1", {18, 392, 240, 22});
    // Items follow the order of Aps61Outputs, since the thread uses the command code, item index
    // plus 1, to look up the same table: the first item is code 1, entry 0.
    for (const Aps61Output& output : Aps61Outputs)
        ComboBox1->addItem(t(output.Item));
    Button3 = button(page, "Button3", apstexts::kSwitchOn, {270, 390, 140, 26});
    Button1 = button(page, "Button1", apstexts::kClearCodes, {428, 372, 150, 28});
}
