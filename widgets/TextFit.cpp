#include "widgets/TextFit.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

int widest(const QFont& font, const QStringList& texts)
{
    const QFontMetrics metrics(font);
    int w = 0;
    for (const QString& text : texts)
        w = std::max(w, metrics.horizontalAdvance(text));
    return w;
}

} // namespace

int TextFit::pixelSize(QFont font, int largest, const QStringList& texts, int width)
{
    int size = std::max(1, largest);
    font.setPixelSize(size);
    const int w = widest(font, texts);
    if (w <= width)
        return size;
    // Widths grow almost in proportion to the size: start there and step down past the rounding.
    size = std::clamp(size * std::max(width, 0) / std::max(w, 1), 1, size);
    for (font.setPixelSize(size); size > 1 && widest(font, texts) > width; font.setPixelSize(size))
        --size;
    return size;
}

int TextFit::wrappedPixelSize(QFont font, int largest, const QString& text, QSize room)
{
    const QRect bounds(0, 0, std::max(1, room.width()), 1 << 20);
    int size = std::max(1, largest);
    for (;; --size) {
        font.setPixelSize(size);
        if (size == 1 || QFontMetrics(font).boundingRect(bounds, Qt::TextWordWrap, text).height() <= room.height())
            return size;
    }
}
