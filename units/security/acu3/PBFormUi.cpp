/*
 * Builds the controls of the window's three pages at fixed design coordinates and keeps pointers
 * to those used later. setupUi sizes the pages first, then fills each one; the status page is
 * split into the grid, the resistance read-outs, the schematic and the control group. The
 * schematic starts in its neutral state, with grey labels and hidden bars, until a decoded status
 * is applied. Captions and row counts come from PBFormTexts.h.
 */
#include "units/security/acu3/PBFormUi.h"

#include "forms/FormParts.h"
#include "forms/UnitFormParts.h"
#include "forms/UnitFrameUi.h"
#include "platform/QtText.h"
#include "units/security/acu3/PBFormTexts.h"
#include "widgets/DisplayFont.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace pbformtexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

// Takes the edges of the bar and converts them to position and size: 678, 743, 165, 168 becomes a
// strip 65 wide and 3 high at (678, 165).
QFrame* bar(QWidget* page, const char* name, int left, int right, int top, int bottom)
{
    auto* shape = at<QFrame>(page, name, {left, top, right - left, bottom - top});
    // A plain child widget does not paint its own background, so without this the red Window
    // colour would not show.
    shape->setAutoFillBackground(true);
    colour(shape, QPalette::Window, Qt::red);
    shape->hide();
    return shape;
}

} // namespace

void PBFormUi::setTextColour(QWidget* w, const QColor& c)
{
    colour(w, QPalette::WindowText, c);
}

// CheckBox1 itself is left out: if it were disabled with the others, the user could not tick it
// again.
std::vector<QWidget*> PBFormUi::lockControls() const
{
    return {Label1, Label2, StaticText3, StaticText4, Edit1, Edit2, Button3, Button4, Button5, Button6};
}

void PBFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    designPages(pages, 1012, 470);
    // at() throws when the frame supplies fewer than three pages.
    setupStatusPage(pages.at(0));
    setupCodesPage(pages.at(1));
    setupPassportPage(pages.at(2));
}

void PBFormUi::setupStatusPage(QWidget* page)
{
    StringGrid4 = titledGrid(
        page, {"Panel1", kGroupParameters, {8, 8, 466, 420}},
        {"StringGrid4", GridKind::Value, {350, 100}, 23, static_cast<int>(kStringGrid4Rows.size())}, 398);
    // The panels stand 132 apart, at x 488, 620, 752 and 884. The index also picks the caption, so
    // it must agree with Acu3ResistanceSlots; the control names count from 1.
    for (size_t i = 0; i < Parametr.size(); ++i) {
        const ReadOut r =
            readOut(page, static_cast<int>(i) + 1, kParText[i], 488 + 132 * static_cast<int>(i), 8);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    setupSchematic(page);
    setupControlGroup(page);
}

void PBFormUi::setupSchematic(QWidget* page)
{
    group(page, {"Panel2", kGroupConfiguration, {480, 128, 530, 122}});
    Label3 = text(page, "Label3", kLabel3, {488, 158, 185, 17});
    Label5 = text(page, "Label5", kLabel5, {488, 181, 185, 17});
    Label4 = text(page, "Label4", kLabel4, {488, 204, 185, 17});
    Label6 = text(page, "Label6", kLabel6, {488, 227, 185, 17});
    // Disabled means not in the configuration, so no restraint looks present before the first
    // status arrives.
    for (QLabel* l : restraintLabels())
        l->setEnabled(false);
    Label7 = text(page, "Label7", kLabel7, {778, 159, 228, 32});
    Label8 = text(page, "Label8", kLabel8, {778, 207, 228, 17});
    for (QLabel* l : {Label7, Label8}) {
        colour(l, QPalette::WindowText, Qt::red);
        l->setEnabled(false);
    }
    // Four horizontal bars, each at mid-height of its restraint label: Label3 covers y 158 to 175,
    // so its bar runs from 165 to 168. From the top they belong to the driver airbag, driver belt,
    // passenger airbag and passenger belt.
    Shape11 = bar(page, "Shape11", 678, 743, 165, 168);
    Shape12 = bar(page, "Shape12", 678, 743, 187, 190);
    Shape7 = bar(page, "Shape7", 678, 743, 211, 214);
    Shape6 = bar(page, "Shape6", 678, 743, 234, 237);
    // Joins all four bars, and Shape9 leads on from it to the locked label.
    Shape13 = bar(page, "Shape13", 742, 745, 165, 237);
    Shape9 = bar(page, "Shape9", 744, 769, 165, 168);
    // Lies in the same column as Shape13 but spans the two passenger bars only; Shape10 leads on
    // to the passenger-off label.
    Shape14 = bar(page, "Shape14", 742, 745, 212, 236);
    Shape10 = bar(page, "Shape10", 744, 769, 211, 214);
}

void PBFormUi::setupControlGroup(QWidget* page)
{
    group(page, {"Panel3", kGroupControl, {480, 258, 530, 172}});
    // Sits on the title line of the group, at its right end, and enables the controls that
    // lockControls() lists.
    CheckBox1 = at<QCheckBox>(page, "CheckBox1", {990, 259, 16, 16});
    Label1 = text(page, "Label1", kLabel1, {488, 282, 200, 16});
    // Changing a copy of the label's own font keeps its family and size.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = text(page, "Label2", kLabel2, {488, 298, 515, 48});
    Label2->setWordWrap(true);
    for (QLabel* l : {Label1, Label2})
        colour(l, QPalette::WindowText, Qt::red);
    StaticText4 = text(page, "StaticText4", kStaticText4, {488, 358, 130, 21});
    // 32767 is Qt's own default length limit, so the state text is not cut; the field is made
    // read-only below.
    Edit1 = field(page, "Edit1", 625, 356, 130, 32767);
    Button4 = at<QPushButton>(page, "Button4", {765, 355, 110, 24});
    Button3 = at<QPushButton>(page, "Button3", {885, 355, 110, 24});
    StaticText3 = text(page, "StaticText3", kStaticText3, {488, 394, 130, 21});
    Edit2 = field(page, "Edit2", 625, 392, 130, 32767);
    Button6 = at<QPushButton>(page, "Button6", {765, 391, 110, 24});
    Button5 = at<QPushButton>(page, "Button5", {885, 391, 110, 24});
    for (QPushButton* b : {Button4, Button6})
        b->setText(t(kSwitchOff));
    for (QPushButton* b : {Button3, Button5})
        b->setText(t(kSwitchOn));
    for (QLineEdit* e : {Edit1, Edit2})
        formparts::readOnly(e);
    // Labels take no focus by default; this lets a click on one move the focus to it.
    for (QLabel* l : {StaticText3, StaticText4})
        l->setFocusPolicy(Qt::ClickFocus);
}

void PBFormUi::setupCodesPage(QWidget* page)
{
    StringGrid1 = titledGrid(page, {"Panel4", kGroupErrors, {8, 8, 600, 440}},
                             {"StringGrid1", GridKind::Code, {70, 510}, 18, 1}, 418);
    // Starts disabled with a single row; the rows depend on the answer, unlike the fixed grids of
    // the other pages.
    StringGrid1->setEnabled(false);
    Button1 = at<QPushButton>(page, "Button1", {620, 28, 150, 27});
    Button1->setText(t(kButton1));
    Button2 = at<QPushButton>(page, "Button2", {620, 64, 150, 27});
    Button2->setText(t(kButton2));
}

void PBFormUi::setupPassportPage(QWidget* page)
{
    StringGrid2 = titledGrid(
        page, {"Panel5", kGroupPassport, {8, 8, 470, 448}},
        {"StringGrid2", GridKind::Value, {350, 100}, 22, static_cast<int>(kStringGrid2Rows.size())}, 420);
    StringGrid3 = titledGrid(
        page, {"Panel6", kGroupVehicle, {490, 8, 520, 96}},
        {"StringGrid3", GridKind::Value, {350, 160}, 22, static_cast<int>(kStringGrid3Rows.size())}, 70);
    group(page, {"Panel7", kGroupWrite, {490, 112, 520, 240}});
    text(page, "Label9", kLabel9, {500, 140, 230, 17});
    // The limit of 17 matches the VIN length that Acu3WriteInput demands; the characters
    // themselves are checked only there.
    Edit3 = field(page, "Edit3", 740, 137, 170, 17);
    text(page, "Label10", kLabel10, {500, 172, 230, 17});
    text(page, "Label11", kLabel11, {500, 204, 230, 17});
    const char* names[2][3] = {{"Edit4", "Edit5", "Edit6"}, {"Edit7", "Edit8", "Edit9"}};
    // Builds both dates column by column as day, month, year, the order checkDate and dateRequest
    // expect. The fields stand at x 740, 776 and 812, and take two characters each because
    // twoDigits accepts no other length.
    for (int i = 0; i < 3; ++i) {
        ProductionDate[static_cast<size_t>(i)] = field(page, names[0][i], 740 + 36 * i, 169, 30, 2);
        ServiceDate[static_cast<size_t>(i)] = field(page, names[1][i], 740 + 36 * i, 201, 30, 2);
    }
    Button7 = at<QPushButton>(page, "Button7", {740, 236, 110, 27});
    Button7->setText(t(kButton7));
    Label14 = text(page, "Label14", kLabel14, {500, 274, 500, 64});
    // The note is longer than its 500 pixel width, so it has to wrap within the 64 pixels of
    // height.
    Label14->setWordWrap(true);
    colour(Label14, QPalette::WindowText, QColor(0, 128, 0));
}
