#pragma once

#include "forms/FormParts.h"
#include "forms/UnitFrameUi.h"

#include <QPalette>

#include <algorithm>
#include <initializer_list>

class QColor;
class QLabel;
class QPushButton;
class StringGrid;

// Building blocks of the unit windows' page layouts: positions and sizes in design pixels, scaled to the
// screen; every control carries its design name.
namespace unitformparts {

inline constexpr int kTitleHeight = 18; // a group's title bar

// A design size on this screen.
int s(double designValue);

// A control of type W with its design name, placed at design pixels.
template <class W> W* at(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return formparts::make<W>(parent, name, s(x), s(y), std::max(1, s(w)), std::max(1, s(h)));
}

// A colour of the control while enabled; disabled controls keep the system's disabled look.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c);
// Arial of 11 design pixels on every page, each page at least the size given.
void pageFont(const std::vector<QWidget*>& pages, int designWidth, int designHeight);
QLabel* text(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h);
// A group: a grey frame with a grey title bar in white bold text.
void group(QWidget* page, const char* name, const char* title, int x, int y, int w, int h);
// A grid of the kind at design pixels with its rows.
StringGrid* grid(QWidget* page, const char* name, UnitFrameUi::GridKind kind, std::initializer_list<int> widths,
                 int rowHeight, int rows, int x, int y, int w, int h);
// A button with its caption.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h);

} // namespace unitformparts
