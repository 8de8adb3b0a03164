#pragma once

#include "forms/FormParts.h"
#include "forms/UnitFrameUi.h"

#include <QPalette>

#include <algorithm>
#include <array>
#include <vector>

class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// Parts the unit windows' layouts are made of, placed at design pixels and scaled to the screen: groups
// framed in grey under a title bar, grids under a group's title, large read-outs with their captions,
// captions and entry fields. Every part carries its design name.
namespace unitparts {

inline constexpr int kTitleHeight = 18;
inline constexpr const char* kNoValue = "---"; // a value not read yet

// A rectangle in design pixels.
struct Box
{
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

// A group frame with its title bar: names, title and place.
struct TitledFrame
{
    const char* Name; // the frame's
    const char* Title;
    Box Frame;
    const char* TitleName = nullptr; // the title bar's; the frame's name + "Title" when none
};

// A two-column grid: name, kind, column widths and rows.
struct GridShape
{
    const char* Name;
    UnitFrameUi::GridKind Kind;
    std::array<int, 2> Widths; // column widths
    int RowHeight;
    int Rows;
};

// The large read-out: a sunken panel holding the value in the display font, its caption below.
struct ReadOut
{
    QFrame* Panel = nullptr;   // ParPanel<n>
    QLabel* Value = nullptr;   // Parametr<n>, kNoValue: a QuickLabel, drawn without shaping at each paint
    QLabel* Caption = nullptr; // ParText<n>
};

int scaled(double designPixels);

// Pages laid out at a design size: never shown smaller than it, in Arial of 11 design pixels as every
// control of a unit window is designed in.
void designPages(const std::vector<QWidget*>& pages, int designWidth, int designHeight);

// A control of type W with its design name, placed at design pixels.
template <class W> W* at(QWidget* parent, const char* name, const Box& box)
{
    return formparts::make<W>(parent, name, scaled(box.X), scaled(box.Y), std::max(1, scaled(box.W)),
                              std::max(1, scaled(box.H)));
}

// Every page of a window at least the design size given, in Arial of 11 design pixels, as every control of
// the unit windows is designed in.
void designPages(const std::vector<QWidget*>& pages, int w, int h);

// A colour of the active and inactive palettes: disabled controls keep the system's disabled look.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c);

QLabel* text(QWidget* parent, const char* name, const char* caption, const Box& box);
QPushButton* button(QWidget* parent, const char* name, const char* caption, const Box& box);
// A one-line entry field of the standard height.
QLineEdit* field(QWidget* parent, const char* name, int x, int y, int w, int maxLength);

// A group: a grey frame with a grey title bar in white bold text, behind the controls laid on it.
QLabel* group(QWidget* page, const TitledFrame& layout);
StringGrid* grid(QWidget* page, const GridShape& layout, const Box& box);
// A group holding one grid under its title bar, two pixels in from the frame, `gridHeight` high.
StringGrid* titledGrid(QWidget* page, const TitledFrame& group, const GridShape& grid, int gridHeight);
// The rows of a table of labels.
template <size_t N> constexpr int rowsOf(const std::array<const char*, N>&)
{
    return static_cast<int>(N);
}
// The height of a group holding one grid of rowCount rows of rowHeight under its title bar.
int groupHeight(int rowCount, int rowHeight);
// A group holding one name-and-value grid, as high as its rows.
StringGrid* valueGroup(QWidget* page, const TitledFrame& group, const char* name, std::array<int, 2> widths,
                       int rowHeight, int rowCount);
// Read-out number n with its panel at (x, y), its caption centred below it: a little wider than the panel, or
// as wide as given where read-outs stand closer side by side, so that no caption reaches under the next.
inline constexpr int kReadOutCaptionWidth = 129;
ReadOut readOut(QWidget* page, int n, const char* caption, int x, int y,
                int captionWidth = kReadOutCaptionWidth);

} // namespace unitparts
