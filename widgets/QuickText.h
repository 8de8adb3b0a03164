#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>

class QPainter;

// One line of plain text laid out from the fonts' own character maps, without shaping. For the values
// and short captions that change with every live refresh, shaping them anew on each paint costs more
// than drawing them. A character the font lacks comes from the font Qt falls back to for it (looked up
// once); a text this cannot lay out as Qt would (a line break, a combining mark, a ligature) is drawn
// through QPainter::drawText as before.
class QuickText
{
  public:
    void setFont(const QFont& font);
    void setText(const QString& text);
    const QFont& font() const { return font_; }
    const QString& text() const { return text_; }

    // Width the pen moves by the text, and the height of its line.
    QSizeF size() const { return {width_, ascent_ + descent_}; }
    // The box a text layout gives the line: the width with the last glyph's overhang, the height with the
    // leading, rounded up to whole pixels.
    QSizeF box() const;
    // Draws the line with its top left corner at topLeft, in the painter's pen.
    void draw(QPainter& painter, const QPointF& topLeft) const;

  private:
    // A character the font lacks, as the font Qt falls back to shows it.
    struct Fallback
    {
        QRawFont Font;
        quint32 Glyph = 0;
    };

    QFont font_;
    QRawFont raw_;
    QHash<QChar, Fallback> fallbacks_;
    QString text_;
    QList<QGlyphRun> runs_;
    bool quick_ = false; // the glyph runs hold the whole text
    double width_ = 0;
    double ascent_ = 0;
    double descent_ = 0;
    double leading_ = 0;

    void layOut();
    bool layOutRuns();
    const Fallback& fallback(QChar c);
    void addRun(const QRawFont& font, const QList<quint32>& glyphs);
};
