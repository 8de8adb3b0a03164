#include "widgets/QuickText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

void QuickText::setFont(const QFont& font)
{
    if (font == font_ && raw_.isValid())
        return;
    font_ = font;
    raw_ = QRawFont::fromFont(font);
    const QFontMetricsF metrics(font);
    height_ = metrics.height();
    ascent_ = metrics.ascent();
    boxHeight_ = std::ceil(metrics.height() + std::max(0.0, metrics.leading()));
    layOut();
}

void QuickText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    layOut();
}

void QuickText::layOut()
{
    overhang_ = text_.isEmpty() ? 0 : std::max(0.0, -QFontMetricsF(font_).rightBearing(text_.back()));
    const QList<quint32> glyphs = raw_.isValid() ? raw_.glyphIndexesForString(text_) : QList<quint32>();
    quick_ = raw_.isValid() && glyphs.size() == text_.size() &&
             std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; }) &&
             std::none_of(text_.begin(), text_.end(), [](QChar c) { return c.isSpace() && c != u' '; }) &&
             std::none_of(text_.begin(), text_.end(), [](QChar c) { return c.isSurrogate() || c.isMark(); });
    if (!quick_) {
        run_ = QGlyphRun();
        width_ = QFontMetricsF(font_).horizontalAdvance(text_);
        return;
    }
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    double x = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x();
    }
    width_ = x;
    run_ = QGlyphRun();
    run_.setRawFont(raw_);
    run_.setGlyphIndexes(glyphs);
    run_.setPositions(positions);
}

void QuickText::draw(QPainter& painter, const QPointF& topLeft) const
{
    if (text_.isEmpty())
        return;
    if (!quick_) {
        painter.setFont(font_);
        painter.drawText(QRectF(topLeft, QSizeF(width_ + 1, height_)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text_);
        return;
    }
    painter.drawGlyphRun(QPointF(topLeft.x(), topLeft.y() + ascent_), run_);
}
