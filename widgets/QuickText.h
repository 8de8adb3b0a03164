#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>

class QPainter;

// One line of plain text laid out from the font's own character map, without shaping. For the values
// and short captions that change with every live refresh, shaping them anew on each paint costs more
// than drawing them. A text the font cannot show whole (a character it lacks, a line break) is drawn
// through QPainter::drawText as before.
class QuickText
{
  public:
    void setFont(const QFont& font);
    void setText(const QString& text);
    const QFont& font() const { return font_; }
    const QString& text() const { return text_; }

    // Width the pen moves by the text, and the height of a line of the font.
    QSizeF size() const { return {width_, height_}; }
    // The box a text layout gives the line: the width with the last glyph's overhang, the height with the
    // font's leading, rounded up to whole pixels.
    QSizeF box() const { return {width_ + overhang_, boxHeight_}; }
    // Draws the line with its top left corner at topLeft, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft) const;

  private:
    QFont font_;
    QRawFont raw_;
    QString text_;
    QGlyphRun run_;
    bool quick_ = false; // the glyph run holds the whole text
    double width_ = 0;
    double height_ = 0;
    double ascent_ = 0;
    double boxHeight_ = 0;
    double overhang_ = 0;

    void layOut();
};
