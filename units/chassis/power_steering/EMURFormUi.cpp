/*
 * Fills the side panel with read-outs and mode lamps and the passport page with two grids, taking
 * the captions from the text tables by index. Array sizes and table sizes must therefore agree.
 */
#include "units/chassis/power_steering/EMURFormUi.h"

#include "forms/UnitFormParts.h"
#include "forms/UnitFrameUi.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>

#include <string>

using namespace emurformtexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

// The two columns of read-outs beside the charts: their captions keep to their column.
constexpr int kColumnPitch = 122;

} // namespace

void EMURFormUi::setupUi(QWidget* side, QWidget* passportPage)
{
    // Numbering starts at 8, after the seven chart read-outs. Entry 3 becomes number 11 in column
    // 1, row 1, at x = 6 + 122 = 128 and y = 8 + 84 = 92.
    for (size_t i = 0; i < SideParametr.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        const ReadOut r = readOut(side, 8 + static_cast<int>(i), kParText24[i], 6 + kColumnPitch * column,
                                  8 + 84 * row, kColumnPitch - 1);
        SideParPanel[i] = r.Panel;
        SideParametr[i] = r.Value;
        SideParText[i] = r.Caption;
    }
    for (size_t i = 0; i < Lamp.size(); ++i) {
        const std::string name = "StaticText" + std::to_string(i + 2);
        Lamp[i] = text(side, name.c_str(), kLamps24[i], {8, 272 + 24 * static_cast<int>(i), 236, 20});
        Lamp[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Each lamp starts disabled, so no mode appears active before an answer has been decoded.
        Lamp[i]->setEnabled(false);
    }
    StringGrid4 = titledGrid(
        passportPage, {"Panel30", kPassportHeader, {8, 8, 460, 210}},
        {"StringGrid4", GridKind::Value, {300, 150}, 23, static_cast<int>(kStringGrid4Rows.size())}, 188);
    StringGrid2 = titledGrid(
        passportPage, {"Panel31", kEquipmentHeader, {8, 228, 460, 164}},
        {"StringGrid2", GridKind::Value, {300, 150}, 23, static_cast<int>(kStringGrid2Rows.size())}, 142);
}
