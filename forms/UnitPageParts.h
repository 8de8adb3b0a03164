#pragma once

#include "forms/FormParts.h"
#include "forms/UnitFrameUi.h"

#include <QPalette>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

class QColor;
class QFrame;
class QLabel;
class StringGrid;

// Building blocks of the unit windows' pages, placed at design pixels and scaled to the screen: grey
// group frames with a title bar, titled grids, and the digital read-outs with their captions.
namespace unitparts {

inline constexpr int TitleHeight = 18;

// A design size on this screen.
int s(double designValue);

// A control of type W with its design name, placed at design pixels.
template <class W> W* at(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return formparts::make<W>(parent, name, s(x), s(y), std::max(1, s(w)), std::max(1, s(h)));
}

// A colour of the control's palette while enabled; disabled controls keep the system's disabled look.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c);

// The pages at their designed size (design pixels), in Arial of 11 design pixels as every control of a
// unit window is designed in.
void designPages(const std::vector<QWidget*>& pages, int w, int h);

// A label with its caption.
QLabel* text(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h);

// A group: a grey frame with a grey title bar in white bold text.
void group(QWidget* page, const char* name, const char* title, int x, int y, int w, int h);

// A grid of the given kind with its rows, placed at design pixels.
StringGrid* grid(QWidget* page, const char* name, UnitFrameUi::GridKind kind, std::initializer_list<int> widths,
                 int rowHeight, int rows, int x, int y, int w, int h);

// A digital read-out: the lowered panel ParPanel<n> at (x, y), its label Parametr<n> ("---", lime on black
// in the display font) and below it the caption ParText<n>.
struct Readout
{
    QFrame* Panel = nullptr;
    QLabel* Value = nullptr;
    QLabel* Caption = nullptr;
};
Readout readout(QWidget* page, const std::string& n, const char* caption, int x, int y);

} // namespace unitparts
