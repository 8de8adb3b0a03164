/*
 * Builds the window's controls on four pages and keeps the pointers in the struct's members. Most
 * places are given in design pixels and go through the shared form helpers, while the car picture
 * and what lies on it keep their size in screen pixels. The right column's start and the page size
 * are therefore computed from the screen scale before the pages are filled. The picture is created
 * before its overlays and hot spots, which take it as their parent.
 */
#include "units/body/priora_electropackage/EPPrioraFormUi.h"

#include "forms/UnitFormParts.h"
#include "platform/QtText.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "widgets/CarPicture.h"
#include "widgets/HotSpot.h"
#include "widgets/PictureOverlay.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace epprioratexts;
using namespace unitparts;
using GridKind = UnitFrameUi::GridKind;
using Glyph = PictureOverlay::Glyph;

namespace {

constexpr int kDesignWidth = 1012;
constexpr int kDesignHeight = 470;
constexpr int kRowHeight = 17;
constexpr int kCodeRowHeight = 18;
constexpr int kEditorRowHeight = 18;
constexpr int kMargin = 8;

// The car picture and what lies on it, in its own pixels at every screen width.
constexpr int kPictureX = 416;
// This gap is added to the picture's width before scaling in rightColumnX(), but setupUi() adds it
// again as a plain design-pixel margin at the page's right edge.
constexpr int kPictureGap = 4; // between the picture and the right column, in screen pixels
constexpr int kColumnWidth = 404;
constexpr int kPictureY = 8;
constexpr int kPictureW = 141;
constexpr int kPictureH = 450;
constexpr int kOverlaySize = 32;
constexpr int kHotSpotW = 32;
constexpr int kHotSpotH = 23;

// X and Y count from the picture's own corner, not the page's, and are passed on without scaling.
struct OverlayPlace
{
    const char* Name;
    Glyph Kind;
    int X;
    int Y;
};

// In EPPrioraOverlay order.
constexpr std::array<OverlayPlace, EPPrioraOverlayCount> kOverlays = {{
    {"PLup", Glyph::ArrowUp, 21, 199},
    {"PLdown", Glyph::ArrowDown, 20, 217},
    {"PPup", Glyph::ArrowUp, 89, 199},
    {"PPdown", Glyph::ArrowDown, 88, 217},
    {"ZLup", Glyph::ArrowUp, 21, 331},
    {"ZLdown", Glyph::ArrowDown, 20, 349},
    {"ZPup", Glyph::ArrowUp, 89, 331},
    {"ZPdown", Glyph::ArrowDown, 88, 349},
    {"up", Glyph::ArrowUp, 55, 27},
    {"down", Glyph::ArrowDown, 54, 66},
    {"left", Glyph::ArrowLeft, 35, 45},
    {"right", Glyph::ArrowRight, 75, 46},
    {"LGlass", Glyph::Heating, 3, 93},
    {"RGlass", Glyph::Heating, 108, 92},
    {"key", Glyph::Key, 19, 408},
    {"block", Glyph::Lock, 89, 407},
}};

// Measured from the picture's corner like OverlayPlace; the size is the same for all hot spots.
struct HotSpotPlace
{
    const char* Name;
    int X;
    int Y;
};

// Element i becomes Mdv[i], so the order must stay mdv1 to mdv8. Each spot lies about where its
// arrow does: mdv1 at 20, 202 and PLup at 21, 199.
constexpr std::array<HotSpotPlace, 8> kHotSpots = {{
    {"mdv1", 20, 202},
    {"mdv2", 20, 224},
    {"mdv3", 89, 203},
    {"mdv4", 89, 225},
    {"mdv5", 20, 334},
    {"mdv6", 20, 355},
    {"mdv7", 89, 333},
    {"mdv8", 88, 356},
}};

// The count comes from the array's type, so a row added to a text table makes its grid and group
// higher with no number to change here.
template <size_t N> int rows(const std::array<const char*, N>&)
{
    return static_cast<int>(N);
}

int groupHeight(int rowCount, int rowHeight = kRowHeight)
{
    // The 2 matches the extra height valueGroup() gives its grid, and the 4 is left below it. Four
    // rows of 17 need the title's height plus 74.
    return kTitleHeight + 2 + rowCount * rowHeight + 4;
}

// A group of one name-and-value grid, as high as its rows.
StringGrid* valueGroup(QWidget* page, const TitledFrame& group, const char* name, std::array<int, 2> widths,
                       int rowCount)
{
    return titledGrid(page, group, {name, GridKind::Value, widths, kRowHeight, rowCount},
                      rowCount * kRowHeight + 2);
}

// The picture keeps its size while the page around it is scaled: the right column starts after it in
// screen pixels, and the page is high enough for it.
int rightColumnX()
{
    // The result is in design pixels, so the picture's fixed screen width is converted by
    // ScaleX(): at 1.0 the column starts at 416 + 145 = 561, at 1.5 at 416 + 218 = 634. Rounding
    // up keeps a fraction of a pixel from eating into the gap.
    return kPictureX + static_cast<int>(std::ceil((kPictureW + kPictureGap) * ScreenScale::ScaleX()));
}

int pageHeight()
{
    // At a scale of 1.0 the picture needs 8 + 458 = 466, so the design height of 470 holds; at 1.5
    // it needs 8 + 687 = 695 and the page grows.
    return std::max(kDesignHeight,
                    kPictureY + static_cast<int>(std::ceil((kPictureH + kMargin) * ScreenScale::ScaleX())));
}

} // namespace

void EPPrioraFormUi::setupUi(const std::vector<QWidget*>& pages)
{
    const int right = rightColumnX();
    // The width grows only when the right column no longer fits: at a scale of 1.5 it is 634 + 404
    // + 4 = 1042 instead of 1012.
    designPages(pages, std::max(kDesignWidth, right + kColumnWidth + kPictureGap), pageHeight());
    // at() throws when fewer than four pages are passed; the order of the pages is fixed by these
    // indices.
    setupParametersPage(pages.at(0));
    setupOutputsPage(pages.at(1), right);
    setupErrorsPage(pages.at(2));
    setupPassportPage(pages.at(3));
}

void EPPrioraFormUi::setupParametersPage(QWidget* page)
{
    // The read-outs are numbered from 1 but stored from 0, and stand 140 apart: x is 13, 153, 293
    // and 433.
    for (size_t i = 0; i < Parametr.size(); ++i) {
        const ReadOut r =
            readOut(page, static_cast<int>(i + 1), kParText[i], 13 + 140 * static_cast<int>(i), 8);
        ParPanel[i] = r.Panel;
        Parametr[i] = r.Value;
        ParText[i] = r.Caption;
    }
    constexpr int top = 100;
    StringGrid4 =
        valueGroup(page, {"Panel2", kGroupParameters, {8, top, 538, groupHeight(rows(kStringGrid4Rows))}},
                   "StringGrid4", {450, 80}, rows(kStringGrid4Rows));
    StringGrid5 =
        valueGroup(page, {"Panel3", kGroupSecurity, {554, top, 444, groupHeight(rows(kStringGrid5Rows))}},
                   "StringGrid5", {390, 50}, rows(kStringGrid5Rows));
}

void EPPrioraFormUi::setupOutputsPage(QWidget* page, int rightColumn)
{
    // The left column ends at 8 + 404 = 412, which leaves 4 design pixels before the picture at
    // 416.
    StringGrid2 =
        valueGroup(page, {"Panel4", kGroupOutputs, {8, 8, kColumnWidth, groupHeight(rows(kStringGrid2Rows))}},
                   "StringGrid2", {340, 60}, rows(kStringGrid2Rows));
    setupPicture(page);
    StringGrid3 = valueGroup(
        page, {"Panel5", kGroupKeyFob, {rightColumn, 8, kColumnWidth, groupHeight(rows(kStringGrid3Rows))}},
        "StringGrid3", {360, 40}, rows(kStringGrid3Rows));
    setupSwitching(page, rightColumn);
    setupConfiguration(page, rightColumn);
}

void EPPrioraFormUi::setupPicture(QWidget* page)
{
    Panel1 = new CarPicture(page, "Panel1", kPictureW, kPictureH);
    Panel1->move(scaled(kPictureX), scaled(kPictureY));
    // The index is the EPPrioraOverlay value by which overlay() finds the control, so kOverlays
    // must keep the order of the enumeration.
    for (size_t i = 0; i < kOverlays.size(); ++i) {
        const OverlayPlace& o = kOverlays[i];
        Overlay[i] = new PictureOverlay(Panel1, o.Name, o.Kind, o.X, o.Y, kOverlaySize);
    }
    // Created after the overlays they cover, because Qt stacks a later sibling widget above an
    // earlier one.
    for (size_t i = 0; i < kHotSpots.size(); ++i) {
        const HotSpotPlace& h = kHotSpots[i];
        Mdv[i] = new HotSpot(Panel1, h.Name, h.X, h.Y, kHotSpotW, kHotSpotH);
    }
}

void EPPrioraFormUi::setupSwitching(QWidget* page, int x)
{
    // A fixed place: the key fob group above starts at 8 and grows with its rows, so it has 100
    // design pixels before it reaches this one.
    constexpr int top = 108;
    group(page, {"GroupBox1", kGroupSwitching, {x, top, kColumnWidth, 62}});
    ComboBox6 = at<QComboBox>(page, "ComboBox6", {x + 8, top + 28, 230, 22});
    for (const char* item : kSwitchItems)
        ComboBox6->addItem(t(item));
    ComboBox6->setCurrentIndex(0);
    Button13 = button(page, "Button13", kButton13, {x + 244, top + 27, 76, 24});
    Button14 = button(page, "Button14", kButton14, {x + 324, top + 27, 76, 24});
}

// The value column holds a drop-down list per row, shown all the time; a value can only be picked.
void EPPrioraFormUi::setupConfiguration(QWidget* page, int x)
{
    // The switching group ends at 108 + 62 = 170, so this leaves 8 between them; moving or
    // enlarging that group means changing this too.
    constexpr int top = 178;
    constexpr int editorRows = static_cast<int>(kConfigurationKeys.size());
    const int editorHeight = editorRows * kEditorRowHeight + 2;
    // The 48 holds the write button below the grid: 10 above it, 28 for its height and 10 beneath.
    group(page, {"GroupBox2", kGroupConfiguration, {x, top, kColumnWidth, kTitleHeight + editorHeight + 48}});
    ValueListEditor1 =
        grid(page, {"ValueListEditor1", GridKind::Plain, {320, 80}, kEditorRowHeight, editorRows},
             {x + 2, top + kTitleHeight + 2, 400, editorHeight});
    // ConfigValue has seven places, so kConfigurationKeys must not grow beyond seven without it.
    for (int r = 0; r < editorRows; ++r) {
        ValueListEditor1->setCell(0, r, t(kConfigurationKeys[static_cast<size_t>(r)]));
        auto* value = new QComboBox(ValueListEditor1);
        value->setObjectName(QStringLiteral("ValueListEditor1Row%1").arg(r));
        value->setPlaceholderText(t(epprioratexts::kNoValue));
        // The last row chooses between "люкс" and "норма", the others between "да" and "нет".
        // flags() in EPPrioraConfiguration compares against these same texts.
        const bool variant = r == editorRows - 1;
        value->addItems({t(variant ? kLux : kYes), t(variant ? kNorma : kNo)});
        // Qt selects the first item when a list is filled from empty. Without this reset every row
        // would read as "да" or "люкс" before any status had come; at -1 the placeholder shows
        // instead.
        value->setCurrentIndex(-1);
        ValueListEditor1->setCellWidget(r, 1, value);
        ConfigValue[static_cast<size_t>(r)] = value;
    }
    BitBtn1 = button(page, "BitBtn1", kBitBtn1, {x + 8, top + kTitleHeight + editorHeight + 10, 388, 28});
}

void EPPrioraFormUi::setupErrorsPage(QWidget* page)
{
    // Starts with a single row and a fixed height, unlike the value grids, because the number of
    // trouble codes is not known here.
    StringGrid1 = titledGrid(page, {"Panel6", kGroupErrors, {8, 8, 600, 440}},
                             {"StringGrid1", GridKind::Code, {70, 510}, kCodeRowHeight, 1}, 418);
    StringGrid1->setEnabled(false);
    Button1 = button(page, "Button1", kButton1, {620, 28, 190, 27});
    Button2 = button(page, "Button2", kButton2, {620, 64, 190, 27});
}

void EPPrioraFormUi::setupPassportPage(QWidget* page)
{
    StringGrid6 =
        valueGroup(page, {"Panel7", kGroupPassport, {8, 8, 458, groupHeight(rows(kStringGrid6Rows))}},
                   "StringGrid6", {300, 150}, rows(kStringGrid6Rows));
}
