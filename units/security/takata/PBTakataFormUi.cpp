/*
 * Creates the controls of the Takata window's two pages and stores them in the struct's pointers,
 * which stay null until setupUi has run. Page 0 is built in two steps, passport with switches and
 * then read-outs, and page 1 in one. Positions are fixed design pixels; the window class connects
 * the buttons afterwards.
 */
#include "units/security/takata/PBTakataFormUi.h"

#include "forms/UnitFormParts.h"
#include "units/security/takata/PBTakataFormTexts.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pbtakatatexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

// A vehicle identification number has 17 characters; this length goes to the VIN input field.
constexpr int kVinLength = 17;

// A state under its own title: "---" until the unit tells it.
QLabel* state(QWidget* page, const TitledFrame& group, const char* name)
{
    unitparts::group(page, group);
    const Box& f = group.Frame;
    // The value sits under the title strip, 4 pixels in from both sides: a group at x 550 and 220
    // wide gets a label at x 554, 212 wide.
    QLabel* l = text(page, name, kNoValue, {f.X + 4, f.Y + kTitleHeight + 6, f.W - 8, 20});
    l->setAlignment(Qt::AlignCenter);
    // The label hands out its font read-only, so a copy is changed and set back.
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

} // namespace

// Needs at least two pages, in the order of kPages; with fewer, at() throws.
void PBTakataFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    designPages(pages, 1012, 470);
    setupPassport(pages.at(0));
    setupReadOuts(pages.at(0));
    setupCodesPage(pages.at(1));
}

void PBTakataFormUi::setupPassport(QWidget* page)
{
    // The row count comes from the caption array, so grid and captions cannot differ in length.
    StringGrid2 = titledGrid(
        page, {"Panel1", kStaticText10, {8, 8, 530, 228}, "StaticText10"},
        {"StringGrid2", GridKind::Value, {350, 150}, 22, static_cast<int>(kStringGrid2Rows.size())}, 202);
    group(page, {"Panel2", kStaticText7, {8, 244, 530, 64}, "StaticText7"});
    text(page, "Label9", kLabel9, {18, 275, 190, 17});
    Edit3 = field(page, "Edit3", 210, 272, 170, kVinLength);
    Button7 = button(page, "Button7", kButton7, {420, 270, 105, 25});
    group(page, {"Panel3", kStaticText1, {8, 316, 530, 64}, "StaticText1"});
    text(page, "Label3", kLabel3, {18, 347, 160, 17});
    // Nothing is read from the unit: its airbags' state is not known.
    StaticText3 = text(page, "StaticText3", kNoValue, {180, 347, 60, 17});
    QFont bold = StaticText3->font();
    bold.setBold(true);
    StaticText3->setFont(bold);
    Button2 = button(page, "Button2", kButton2, {305, 342, 105, 25});
    Button1 = button(page, "Button1", kButton1, {420, 342, 105, 25});
}

// Driver's squibs in the upper row, the passenger's in the lower: front, knee, side from left to right.
void PBTakataFormUi::setupReadOuts(QWidget* page)
{
    // The three control arrays and kParText all have six entries, so one index serves them all. A
    // change to one size has to be made in the others.
    for (size_t i = 0; i < Parametr.size(); ++i) {
        // Index 3 gives column 1 and row 1, so that read-out stands at x 710, y 100 and is
        // numbered 4.
        const int column = static_cast<int>(i) / 2;
        const int row = static_cast<int>(i) % 2;
        const ReadOut r =
            readOut(page, static_cast<int>(i) + 1, kParText[i], 560 + 150 * column, 8 + 92 * row);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    Label1 = state(page, {"Panel4", kStaticText12, {550, 200, 220, 56}, "StaticText12"}, "Label1");
    Label2 = state(page, {"Panel5", kStaticText13, {790, 200, 220, 56}, "StaticText13"}, "Label2");
}

void PBTakataFormUi::setupCodesPage(QWidget* page)
{
    StringGrid1 = titledGrid(page, {"Panel6", kStaticText2, {8, 8, 600, 440}, "StaticText2"},
                             {"StringGrid1", GridKind::Code, {70, 510}, 18, 1}, 418);
    // A disabled widget takes no mouse or keyboard input, so the list is for display only.
    StringGrid1->setEnabled(false);
    Button3 = button(page, "Button3", kButton3, {620, 28, 150, 27});
    Button4 = button(page, "Button4", kButton4, {620, 64, 150, 27});
}
