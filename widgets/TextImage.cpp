/*
 * Caches a drawn line of text as an image and copies it until something it depends on changes.
 * setFont and setText mark the image stale, and the next draw that can use an image renders it
 * anew. Setting an equal font or text keeps the image, so both may be called before every paint.
 */
#include "widgets/TextImage.h"

#include "widgets/PixelGrid.h"

#include <QPainter>

#include <cmath>

void TextImage::setFont(const QFont& font)
{
    if (font == text_.font())
        return;
    text_.setFont(font);
    stale_ = true;
}

void TextImage::setText(const QString& text)
{
    if (text == text_.text())
        return;
    text_.setText(text);
    stale_ = true;
}

void TextImage::draw(QPainter& painter, const QPointF& topLeft, const QColor& color) const
{
    if (!PixelGrid::plain(painter)) {
        painter.setPen(color);
        text_.draw(painter, topLeft);
        return;
    }
    // floor keeps the fraction from 0 up to 1 left of the origin too: -0.5 splits into -1 and 0.5.
    const QPointF whole(std::floor(topLeft.x()), std::floor(topLeft.y()));
    const QPointF fraction = topLeft - whole;
    if (stale_ || color != color_ || fraction != fraction_)
        drawImage(fraction, color);
    // Takes the margin back off, so it must follow drawImage, which sets margin_.
    painter.drawImage(whole - QPointF(margin_, margin_), image_);
}

void TextImage::drawImage(const QPointF& fraction, const QColor& color) const
{
    const QSizeF box = text_.box();
    // Room around the box: a glyph may reach past it (the left side of a first letter, an accent).
    margin_ = 2 + static_cast<int>(std::ceil(box.height() / 3));
    // A box 40.5 by 12 at fraction 0.25, 0.5 has a margin of 6 and gets an image of 53 by 25.
    image_ = QImage(static_cast<int>(std::ceil(box.width() + fraction.x())) + 2 * margin_,
                    static_cast<int>(std::ceil(box.height() + fraction.y())) + 2 * margin_,
                    QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    p.setPen(color);
    text_.draw(p, fraction + QPointF(margin_, margin_));
    color_ = color;
    fraction_ = fraction;
    stale_ = false;
}
