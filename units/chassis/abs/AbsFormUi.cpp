/*
 * Builds the ABS window's widgets on the two pages handed to setupUi and keeps pointers to them in
 * the struct. setupUi sets the design size first, then lays out the read-outs, grids and two
 * groups on page 0 and the trouble codes on page 1. Controls inside a group are placed by offsets
 * from the corner of its Box constant, so moving the box moves them too. writeGroup, outputGroup
 * and outputControls hand out the same pointers in lists, which hold nulls until setupUi has run.
 */
#include "units/chassis/abs/AbsFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsTexts.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace abstexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

constexpr int kRowHeight = 22;
constexpr Box kStatusGroup{8, 92, 466, 460};
constexpr int kStatusGridHeight = kStatusGroup.H - kTitleHeight - 4;
// Under the passport, where a unit without the filling status and the groups shows nothing else.
constexpr Box kStatusGoesOn{482, 282, 526, 270};
// The write and output groups side by side below the passport.
constexpr Box kWriteGroup{480, 330, 262, 222};
// Ends at y 516 (330 + 186), which leaves the strip below free for the procedure buttons at y 527.
constexpr Box kOutputGroup{748, 330, 262, 186};

QFrame* frameOf(QLabel* title)
{
    // Relies on group() making the title a direct child of its frame; with another kind of parent
    // the cast gives null. The title itself must not be null.
    return qobject_cast<QFrame*>(title->parentWidget());
}

void bold(QWidget* w)
{
    // font() gives read-only access, so a copy is changed and set back.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

void AbsFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    // At least two pages are needed: at() throws std::out_of_range when one is missing.
    designPages(pages, 1012, 560);
    setupReadOuts(pages.at(0));
    setupGrids(pages.at(0));
    setupWriteGroup(pages.at(0));
    setupOutputGroup(pages.at(0));
    setupCodesPage(pages.at(1));
}

void AbsFormUi::setupReadOuts(QWidget* page)
{
    for (size_t i = 0; i < Parametr.size(); ++i) {
        // kParText may be shorter than the six read-outs: an index past its end takes kParText6.
        const char* caption = i < kParText.size() ? kParText[i] : kParText6;
        const ReadOut r = readOut(page, static_cast<int>(i) + 1, caption, 30 + 166 * static_cast<int>(i), 8);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
}

void AbsFormUi::setupGrids(QWidget* page)
{
    StringGrid4 = titledGrid(page, {"Shape4", kStaticText10, kStatusGroup, "StaticText10"},
                             {"StringGrid4", GridKind::Value, {350, 100}, kRowHeight, 1}, kStatusGridHeight);
    // Integer division counts whole rows only: a height of 430 would give 19 rows of 22, with 12
    // pixels left over.
    StatusRoom = kStatusGridHeight / kRowHeight;
    // Covers the same area as Label2, Label3 and both groups, so it starts hidden and can be shown
    // only where those are hidden.
    StringGrid5 = grid(page, {"StringGrid5", GridKind::Value, {350, 100}, kRowHeight, 0}, kStatusGoesOn);
    StringGrid5->hide();
    StringGrid2 = titledGrid(
        page, {"Shape2", kStaticText8, {480, 92, 530, 184}, "StaticText8"},
        {"StringGrid2", GridKind::Value, {350, 162}, kRowHeight, static_cast<int>(kPassportRows.size())},
        162);
    Label2 = text(page, "Label2", kLabel2, {488, 282, 514, 16});
    bold(Label2);
    Label3 = text(page, "Label3", "", {488, 298, 514, 30});
    Label3->setWordWrap(true);
}

void AbsFormUi::setupWriteGroup(QWidget* page)
{
    const Box& g = kWriteGroup;
    StaticText5 = group(page, {"Shape5", kStaticText5, g, "StaticText5"});
    Shape5 = frameOf(StaticText5);
    Label15 = text(page, "Label15", "", {g.X + 8, g.Y + 24, 246, 16});
    ComboBox1 = at<QComboBox>(page, "ComboBox1", {g.X + 8, g.Y + 42, 246, 22});
    Label1 = text(page, "Label1", "", {g.X + 8, g.Y + 72, 246, 32});
    Label1->setWordWrap(true);
    // The radio buttons and Edit1 occupy the same row (g.Y + 108) and overlap, so only one of the
    // two kinds can be visible at a time.
    RadioButton1 = at<QRadioButton>(page, "RadioButton1", {g.X + 8, g.Y + 108, 90, 20});
    RadioButton1->setText(t(kRadioButton1));
    RadioButton2 = at<QRadioButton>(page, "RadioButton2", {g.X + 110, g.Y + 108, 90, 20});
    RadioButton2->setText(t(kRadioButton2));
    Edit1 = field(page, "Edit1", g.X + 8, g.Y + 108, 120, 32767);
    // Placed from the bottom edge: 222 - 33 puts it 189 below the top and leaves 8 pixels under
    // it.
    BitBtn3 = button(page, "BitBtn3", kBitBtn3, {g.X + 8, g.Y + g.H - 33, 246, 25});
}

void AbsFormUi::setupOutputGroup(QWidget* page)
{
    const Box& g = kOutputGroup;
    StaticText3 = group(page, {"Shape3", kStaticText3, g, "StaticText3"});
    Shape3 = frameOf(StaticText3);
    CheckBox1 = at<QCheckBox>(page, "CheckBox1", {g.X + g.W - 20, g.Y + 1, 16, 16});
    ComboBox2 = at<QComboBox>(page, "ComboBox2", {g.X + 8, g.Y + 24, 246, 22});
    // Takes entries 0 to 12, so kOutputs must hold at least 13. The list position is the item's
    // index.
    for (size_t i = 0; i < 13; ++i)
        ComboBox2->addItem(t(kOutputs[i]));
    ComboBox2->setMaxVisibleItems(15);
    Button3 = button(page, "Button3", kButton3, {g.X + 8, g.Y + 54, 120, 25});
    Button4 = button(page, "Button4", kButton4, {g.X + 134, g.Y + 54, 120, 25});
    Label4 = text(page, "Label4", kLabel4, {g.X + 8, g.Y + 86, 246, 92});
    Label4->setWordWrap(true);
    colour(Label4, QPalette::WindowText, QColor(0, 128, 0));
    // These two use page coordinates, not offsets from g, so they stay put if the output box is
    // moved.
    BitBtn2 = button(page, "BitBtn2", kBitBtn2, {748, 527, 128, 25});
    BitBtn1 = button(page, "BitBtn1", kBitBtn1, {882, 527, 128, 25});
}

void AbsFormUi::setupCodesPage(QWidget* page)
{
    StringGrid1 = titledGrid(page, {"Shape1", kStaticText1, {8, 8, 600, 454}, "StaticText1"},
                             {"StringGrid1", GridKind::Code, {70, 510}, 18, 1}, 454 - kTitleHeight - 4);
    // Starts disabled, so it takes no mouse or keyboard input until its owner enables it.
    StringGrid1->setEnabled(false);
    Button1 = button(page, "Button1", kButton1, {620, 28, 150, 27});
    Button2 = button(page, "Button2", kButton2, {620, 64, 150, 27});
    Button2->hide();
    Button2->setEnabled(false);
}

std::vector<QWidget*> AbsFormUi::writeGroup() const
{
    // RadioButton1, RadioButton2 and Edit1 are left out because they share one place; a caller
    // that shows or hides this list must handle them separately.
    return {StaticText5, Shape5, Label15, ComboBox1, Label1, BitBtn3};
}

std::vector<QWidget*> AbsFormUi::outputGroup() const
{
    return {StaticText3, Shape3, CheckBox1, ComboBox2, Button3, Button4, Label4, BitBtn1, BitBtn2};
}

std::vector<QWidget*> AbsFormUi::outputControls() const
{
    // CheckBox1 is not in the list: if it were disabled together with these controls, it could not
    // be used to unlock them.
    return {ComboBox2, Button3, Button4};
}
