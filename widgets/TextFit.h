#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

// Font sizing for cells of fixed width: the largest pixel size, at most `largest`, at which every one of
// `texts` drawn in `font` is no wider than `width` (at least 1).
namespace TextFit {

int pixelSize(QFont font, int largest, const QStringList& texts, int width);

// The same for one text wrapped at word ends within room: every line it takes lies inside room.
int wrappedPixelSize(QFont font, int largest, const QString& text, QSize room);

// text broken into lines no wider than width in font: at word ends, inside a word only where one word is
// wider.
QStringList wrapped(const QFont& font, const QString& text, int width);

// The lines of text wrapped within room that room holds, one under the other; when the text goes on past
// them, the last one ends in "…". Empty when room holds no line.
QString wrappedElided(const QFont& font, const QString& text, QSize room);

} // namespace TextFit
