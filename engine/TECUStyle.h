#pragma once

#include "widgets/DisplayFont.h"
#include "widgets/ScreenScale.h"
#include "widgets/TextFit.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <initializer_list>

// Texts, colours, fonts and cell drawing shared by the engine window's sources.
namespace tecustyle {

inline const QColor kGrey(208, 208, 208);
inline const QColor kLime(0, 255, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kMaroon(128, 0, 0);

inline int s(double v)
{
    return ScreenScale::scaled(v);
}

inline QFont arial(int designSize, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, s(designSize) * 4 / 3));
    f.setBold(bold);
    return f;
}

// The read-out font for this value text: numbers in the display font, words legibly (DisplayFont).
inline QFont crystal(const QString& text)
{
    QFont f(DisplayFont::familyFor(text));
    f.setPixelSize(std::max(1, s(15) * 4 / 3));
    f.setBold(true);
    return f;
}

inline void drawText(QPainter& p, const QRect& rect, const QColor& brush, const QColor& pen,
                     const QFont& font, const QString& text, bool centred)
{
    p.fillRect(rect, brush);
    p.setPen(pen);
    p.setFont(font);
    p.drawText(rect, Qt::AlignVCenter | Qt::TextSingleLine | (centred ? Qt::AlignHCenter : Qt::AlignLeft),
               text);
}

// A value drawn whole: a text wider than its cell (more decimals than usual) is drawn smaller.
inline void drawWholeText(QPainter& p, const QRect& rect, const QColor& brush, const QColor& pen, QFont font,
                          const QString& text)
{
    font.setPixelSize(TextFit::pixelSize(font, font.pixelSize(), {text}, rect.width() - 2));
    drawText(p, rect, brush, pen, font, text, true);
}

inline bool isKey(int key, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace tecustyle
