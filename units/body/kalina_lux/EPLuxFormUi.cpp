/*
 * Builds the window's controls on its three pages and leaves their pointers in the struct for the
 * window class to connect and fill. setupUi gives the pages their design size, then has one
 * function fill each page. Groups are stacked from the top, each top worked out from the heights
 * of the groups above, so a longer text table pushes the later groups down. The door-module
 * picture breaks this scheme: it keeps its real size, so the configuration list beside it is
 * placed from the picture's measured edge.
 */
#include "units/body/kalina_lux/EPLuxFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/body/kalina_lux/EPLuxConfiguration.h"
#include "units/body/kalina_lux/EPLuxTexts.h"
#include "widgets/DoorModulePicture.h"
#include "widgets/PickListDelegate.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace epluxtexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;

namespace {

constexpr int kRowHeight = 17;
constexpr int kCodeRowHeight = 18;
constexpr int kListRowHeight = 22;
// The two column widths of each name-and-value grid add up to 400 (340 + 60, 360 + 40, 320 + 80),
// which leaves 4 of the group's width. Change them together.
constexpr int kGroupWidth = 404;

// The height of a group of one name-and-value grid.
int heightOf(int rowCount)
{
    return groupHeight(rowCount, kRowHeight);
}

StringGrid* values(QWidget* page, const TitledFrame& group, const char* name, std::array<int, 2> widths,
                   int rowCount)
{
    return valueGroup(page, group, name, widths, kRowHeight, rowCount);
}

// Flag1First changes only the order of the two choices, not their meaning. The window therefore
// takes the chosen text from the cell when it writes the configuration, not the position in the
// list.
QStringList pickList(int row)
{
    const EPLuxConfigurationRow& r = EPLuxConfigurationRows.at(static_cast<size_t>(row));
    return r.Flag1First ? QStringList{t(r.Flag1), t(r.Flag0)} : QStringList{t(r.Flag0), t(r.Flag1)};
}

} // namespace

void EPLuxFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    designPages(pages, 1000, 520);
    // at() throws if fewer than three pages are given. The order is that of kPages, and the
    // polling thread picks its requests by the same numbers.
    setupParametersPage(pages.at(0));
    setupConfigurationPage(pages.at(1));
    setupErrorsPage(pages.at(2));
}

void EPLuxFormUi::setupParametersPage(QWidget* page)
{
    // The row count is fixed here and not taken from kStringGrid4Rows, which labels only the first
    // three rows.
    const int grid4 = 8;
    const int grid5 = rowsOf(kStringGrid5Rows);
    StringGrid4 = values(page, {"Panel2", kGroupParameters, {8, 8, kGroupWidth, heightOf(grid4)}},
                         "StringGrid4", {340, 60}, grid4);
    // The top is the first group's top of 8, its height and a gap of 8, hence 16 plus the height.
    StringGrid5 =
        values(page, {"Panel3", kGroupSecurity, {8, 16 + heightOf(grid4), kGroupWidth, heightOf(grid5)}},
               "StringGrid5", {360, 40}, grid5);
    for (size_t i = 0; i < Parametr.size(); ++i) {
        // The read-outs are numbered from 1 but stored from 0. They stand right of the groups,
        // which end at 8 + 404 = 412, with tops at 8 and 120.
        const ReadOut r =
            readOut(page, static_cast<int>(i + 1), kParText[i], 440, 8 + 112 * static_cast<int>(i));
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
        // The longer caption takes three lines.
        ParText[i]->resize(ParText[i]->width(), scaled(48));
    }
}

void EPLuxFormUi::setupConfigurationPage(QWidget* page)
{
    const int grid2 = rowsOf(kStringGrid2Rows);
    const int grid3 = rowsOf(kStringGrid3Rows);
    StringGrid2 = values(page, {"Panel4", kGroupActuators, {8, 8, kGroupWidth, heightOf(grid2)}},
                         "StringGrid2", {340, 60}, grid2);
    const int fobTop = 16 + heightOf(grid2);
    StringGrid3 = values(page, {"Panel5", kGroupKeyFob, {8, fobTop, kGroupWidth, heightOf(grid3)}},
                         "StringGrid3", {360, 40}, grid3);
    const int controlTop = fobTop + 8 + heightOf(grid3);
    group(page, {"Panel6", kGroupControl, {8, controlTop, kGroupWidth, 62}});
    ComboBox6 = at<QComboBox>(page, "ComboBox6", {16, controlTop + 28, 280, 22});
    // The order must stay that of kIndicatorTests: Button13Click sends the item's index plus one,
    // and the thread looks up the routine by it. Sorting the list would start the wrong test.
    for (const char* item : kIndicatorTests)
        ComboBox6->addItem(t(item));
    ComboBox6->setCurrentIndex(0);
    Button13 = button(page, "Button13", kButton13, {304, controlTop + 27, 100, 24});

    // The picture keeps its design size and the positions of its indicators on any screen; what lies right
    // of it and the page's size follow its real size.
    Panel1 = new DoorModulePicture(page);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->move(scaled(8 + kGroupWidth + 4), scaled(8));
    // The edge is turned back into design pixels, which the list's position and scaled() below
    // expect. right() is the last pixel inside the picture, hence the + 1: left 100 and width 300
    // give 399, so the edge is 400. Rounding up keeps the list from starting too far left.
    const int pictureRight =
        static_cast<int>(std::ceil((Panel1->geometry().right() + 1) * ScreenScale::ScaleX()));
    setupConfigurationList(page, pictureRight + 8);
    // The width is in design pixels and gets scaled as a whole; the height starts from the
    // picture's real bottom, so only its margin is scaled.
    const QSize content(scaled(pictureRight + 8 + kGroupWidth + 4),
                        Panel1->geometry().bottom() + 1 + scaled(8));
    // expandedTo takes the larger value of each dimension, so the page can grow here but not
    // shrink.
    page->setMinimumSize(page->minimumSize().expandedTo(content));
}

void EPLuxFormUi::setupConfigurationList(QWidget* page, int x)
{
    const int count = static_cast<int>(EPLuxConfigurationRows.size());
    const int height = groupHeight(count, kListRowHeight);
    // With the scroll bar off, the grid is made high enough for its rows: eight rows give 8 * 22 +
    // 2 = 178.
    ValueListEditor1 = titledGrid(page, {"Panel7", kGroupConfiguration, {x, 8, kGroupWidth, height}},
                                  {"ValueListEditor1", GridKind::Plain, {320, 80}, kListRowHeight, count},
                                  count * kListRowHeight + 2);
    ValueListEditor1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ValueListEditor1->setSelectionMode(QAbstractItemView::NoSelection);
    // The delegate must be set before the loop below, because opening a persistent editor asks the
    // column's current delegate to create it.
    ValueListEditor1->setItemDelegateForColumn(1, new PickListDelegate(pickList, ValueListEditor1));
    for (int r = 0; r < count; ++r) {
        // The keys are indexed by the configuration table's row, so that table must not have more
        // rows than kConfigurationKeys.
        ValueListEditor1->setCell(0, r, t(kConfigurationKeys[static_cast<size_t>(r)]));
        ValueListEditor1->setCell(1, r, t(kNoValue));
        // The cell is filled first, so that there is an item to open the editor on. Mind the order
        // of arguments: setCell takes column then row, item takes row then column.
        ValueListEditor1->openPersistentEditor(ValueListEditor1->item(r, 1));
    }
    BitBtn1 = button(page, "BitBtn1", kBitBtn1, {x, 16 + height, kGroupWidth, 28});
}

void EPLuxFormUi::setupErrorsPage(QWidget* page)
{
    const GridShape codes{"", GridKind::Code, {70, 510}, kCodeRowHeight, 1};
    auto codeGrid = [&](const char* panel, const char* title, const char* name, int top, int rowCount,
                        int height) {
        GridShape shape = codes;
        shape.Name = name;
        shape.Rows = rowCount;
        return titledGrid(page, {panel, title, {8, top, 600, height}}, shape, height - kTitleHeight - 6);
    };
    // The first two groups have fixed heights, as the number of trouble codes is known only from
    // an answer. With gaps of 8 the next tops are 8 + 200 + 8 = 216 and 216 + 160 + 8 = 384.
    StringGrid1 = codeGrid("Panel8", kGroupControllerErrors, "StringGrid1", 8, 1, 200);
    StringGrid7 = codeGrid("Panel9", kGroupDoorErrors, "StringGrid7", 216, 1, 160);
    StringGrid7->setEnabled(false);
    StringGrid8 = codeGrid("Panel10", kGroupLinErrors, "StringGrid8", 384, 3, groupHeight(3, kCodeRowHeight));
    for (size_t i = 0; i < Button.size(); ++i) {
        const std::string name = "Button" + std::to_string(i + 1);
        Button[i] = button(page, name.c_str(), kButtons[i], {620, 28 + 36 * static_cast<int>(i), 220, 27});
    }
    // The controller's and the door module's resets have no way to be shown.
    for (QPushButton* hidden : {Button[4], Button[5]}) {
        // Indexes 4 and 5 are Button5 and Button6, whose commands 5 and 6 the polling thread still
        // handles.
        hidden->hide();
        hidden->setEnabled(false);
    }
}
