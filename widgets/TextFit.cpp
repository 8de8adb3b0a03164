/*
 * Fits text into a given room by measuring it, either by choosing a smaller pixel size or by
 * breaking and cutting the lines. The functions keep no state and take the font by value or const
 * reference, so the caller's font stays unchanged. Both size searches stop at 1 pixel, and return
 * it even if the text is still too large there.
 */
#include "widgets/TextFit.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

namespace {

// The lines that fit one under the other in height: the last needs only its own height.
int linesIn(const QFontMetrics& metrics, int height)
{
    if (height < metrics.height())
        return 0;
    // With a height of 15 and a spacing of 18, a room 50 high holds 1 + 35 / 18 = 2 lines; a third
    // would need 51.
    return 1 + (height - metrics.height()) / std::max(1, metrics.lineSpacing());
}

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
    // With largest 20, widest text 150 and width 100 the search starts at 13. The font must carry
    // each new size before widest measures it.
    for (font.setPixelSize(size); size > 1 && widest(font, texts) > width; font.setPixelSize(size))
        --size;
    return size;
}

// Tries every size downwards: the number of lines changes in jumps as words move, so there is no
// proportional start as in pixelSize.
int TextFit::wrappedPixelSize(QFont font, int largest, const QString& text, QSize room)
{
    int size = std::max(1, largest);
    for (;; --size) {
        font.setPixelSize(size);
        if (size == 1 ||
            wrapped(font, text, room.width()).size() <= linesIn(QFontMetrics(font), room.height()))
            return size;
    }
}

QStringList TextFit::wrapped(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the line's length is
        // read and the next line is created.
        line.setLineWidth(std::max(1, width));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QString TextFit::wrappedElided(const QFont& font, const QString& text, QSize room)
{
    const QFontMetrics metrics(font);
    const int fit = linesIn(metrics, room.height());
    QStringList lines = wrapped(font, text, room.width());
    if (lines.size() > fit) {
        lines = lines.mid(0, fit);
        // The last line fits by itself and would not be elided, so the ellipsis is added first;
        // elidedText then shortens the line if that made it too wide.
        if (!lines.isEmpty())
            lines.last() =
                metrics.elidedText(lines.last() + QStringLiteral("\u2026"), Qt::ElideRight, room.width());
    }
    return lines.join(u'\n');
}
