#pragma once

#include "widgets/QuickText.h"

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

// A line of text drawn once into an image of its own and copied at every paint while its text, font and
// colour and the fraction of a pixel it stands at stay the same: a label over a live chart is copied
// many times for every time it changes, and a copy costs a fraction of drawing its glyphs. A painter that
// is moved, scaled or turned (a printout), or a device of another pixel ratio, gets the text drawn.
class TextImage
{
  public:
    void setFont(const QFont& font);
    void setText(const QString& text);
    const QuickText& text() const { return text_; }

    void draw(QPainter& painter, const QPointF& topLeft, const QColor& color) const;

  private:
    QuickText text_;
    mutable QImage image_;
    mutable QColor color_;
    mutable QPointF fraction_;
    mutable int margin_ = 0;
    mutable bool stale_ = true;

    void drawImage(const QPointF& fraction, const QColor& color) const;
};
