/*
 * Builds the controls of both pages and stores their pointers in the form's members. setupUi first
 * gives the pages a minimum size and a font, then fills page 0 and page 1 through the helpers.
 * Captions, row names and list items come from busoformtexts, and the row names also fix the
 * number of rows in the two value grids. No signal is connected here, so the owner does that after
 * setupUi has returned.
 */
#include "units/body/wiper_light/BusoFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace busoformtexts;
using unitparts::Box;
using GridKind = UnitFrameUi::GridKind;

namespace {

constexpr int kPageWidth = 1012;
constexpr int kPageHeight = 470;

// A drop-down list with its items, the first chosen.
template <size_t N>
QComboBox* list(QWidget* page, const char* name, const std::array<const char*, N>& items, int x, int y)
{
    auto* combo = unitparts::at<QComboBox>(page, name, {x, y, 200, 21});
    for (const char* item : items)
        combo->addItem(t(item));
    combo->setCurrentIndex(0);
    return combo;
}

QPushButton* button(QWidget* page, const char* name, const char* caption, const Box& box)
{
    auto* b = unitparts::at<QPushButton>(page, name, box);
    b->setText(t(caption));
    return b;
}

} // namespace

// Needs at least two pages: at() throws std::out_of_range when one is absent.
void BusoFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    QFont arial(QStringLiteral("Arial"));
    // QFont accepts only pixel sizes above zero, so a very small screen scale is held at 1.
    arial.setPixelSize(std::max(1, unitparts::scaled(11)));
    for (QWidget* page : pages) {
        page->setMinimumSize(unitparts::scaled(kPageWidth), unitparts::scaled(kPageHeight));
        page->setFont(arial);
    }
    setupParametersPage(pages.at(0));
    setupCodesPage(pages.at(1));
}

void BusoFormUi::setupParametersPage(QWidget* page)
{
    StringGrid4 = unitparts::titledGrid(
        page, {"Panel1", kGroupParameters, {8, 8, 640, 452}},
        {"StringGrid4", GridKind::Value, {523, 100}, 23, static_cast<int>(kStringGrid4Rows.size())}, 428);
    // The read-outs form a two by two block. Index 3 gives column 1 and row 1, so it stands at x =
    // 680 + 176 = 856 and y = 8 + 82 = 90, and is numbered 4.
    for (size_t i = 0; i < Parametr.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        const unitparts::ReadOut r =
            unitparts::readOut(page, static_cast<int>(i + 1), kParText[i], 680 + 176 * column, 8 + 82 * row);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    StringGrid2 = unitparts::titledGrid(
        page, {"Panel2", kGroupPassport, {656, 176, 354, 114}},
        {"StringGrid2", GridKind::Value, {233, 100}, 22, static_cast<int>(kStringGrid2Rows.size())}, 90);
    setupCommandGroups(page);
}

void BusoFormUi::setupCommandGroups(QWidget* page)
{
    unitparts::group(page, {"Panel3", kGroupTest, {656, 298, 354, 62}});
    ComboBox1 = list(page, "ComboBox1", kTestItems, 666, 326);
    Button3 = button(page, "Button3", kButton3, {880, 324, 120, 25});
    unitparts::group(page, {"Panel4", kGroupConfiguration, {656, 368, 354, 92}});
    Label1 = unitparts::text(page, "Label1", kLabel1, {666, 390, 334, 30});
    Label1->setWordWrap(true);
    // Changing a copy of the label's own font keeps its family and size and alters only the
    // weight.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    ComboBox2 = list(page, "ComboBox2", kLevelItems, 666, 428);
    Button4 = button(page, "Button4", kButton4, {880, 426, 120, 25});
}

void BusoFormUi::setupCodesPage(QWidget* page)
{
    // One row is only the starting size; TBUSO::showCodes sets the row count for each list of
    // codes.
    StringGrid1 = unitparts::titledGrid(page, {"Panel5", kGroupErrors, {8, 8, 600, 440}},
                                        {"StringGrid1", GridKind::Code, {70, 510}, 18, 1}, 418);
    // A disabled widget takes no mouse or keyboard input, so the codes are for display only; code
    // can still fill the cells.
    StringGrid1->setEnabled(false);
    Button1 = button(page, "Button1", kButton1, {620, 28, 150, 27});
}
