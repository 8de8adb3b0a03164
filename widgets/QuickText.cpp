/*
 * Lays a text out once as positioned glyph runs, so that painting it again needs no shaping.
 * Changing the font or the text lays it out anew; drawing then only replays the stored runs. Texts
 * that need shaping, or whose characters cannot be mapped one to one to glyphs, go through the
 * painter's ordinary text drawing instead.
 */
#include "widgets/QuickText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Characters shaping could turn into something other than one glyph each, or lay out apart.
bool needsShaping(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate() || c.isMark() || (c.isSpace() && c != u' ') || c.direction() == QChar::DirR ||
            c.direction() == QChar::DirAL)
            return true;
        if (c == u'f' && i + 1 < text.size() &&
            (text[i + 1] == u'f' || text[i + 1] == u'i' || text[i + 1] == u'l'))
            return true; // a ligature
    }
    return false;
}

} // namespace

void QuickText::setFont(const QFont& font)
{
    // The validity test lets the first call through even when the font equals the default one.
    if (font == font_ && raw_.isValid())
        return;
    font_ = font;
    raw_ = QRawFont::fromFont(font);
    // The substitutes were found for the previous font.
    fallbacks_.clear();
    layOut();
}

void QuickText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    layOut();
}

QSizeF QuickText::box() const
{
    const double overhang =
        text_.isEmpty() ? 0 : std::max(0.0, -QFontMetricsF(font_).rightBearing(text_.back()));
    // Rounded up to whole pixels: 11.2 + 3.1 with no leading gives 15.
    return {width_ + overhang, std::ceil(ascent_ + descent_ + std::max(0.0, leading_))};
}

void QuickText::layOut()
{
    runs_.clear();
    width_ = 0;
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
    leading_ = metrics.leading();
    quick_ = raw_.isValid() && !needsShaping(text_) && layOutRuns();
    // A layout that fails midway has already added runs and width, so both start afresh.
    if (!quick_) {
        runs_.clear();
        width_ = metrics.horizontalAdvance(text_);
    }
}

// Runs of the characters one font shows, each with the font's kerning inside it, as shaping gives them.
bool QuickText::layOutRuns()
{
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text_);
    // Glyphs are matched to characters by index below, so the counts must agree.
    if (glyphs.size() != text_.size())
        return false;
    QList<quint32> own;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        if (glyphs[i] != 0) {
            own.append(glyphs[i]);
            continue;
        }
        // Index 0 means the font lacks the character. The run so far is closed first because each
        // run starts at the current width: in "5→3" without an arrow in the font, the runs are
        // "5", the arrow from its substitute, then "3".
        addRun(raw_, own);
        own.clear();
        const Fallback& f = fallback(text_[i]);
        if (!f.Font.isValid())
            return false;
        addRun(f.Font, {f.Glyph});
    }
    addRun(raw_, own);
    return true;
}

void QuickText::addRun(const QRawFont& font, const QList<quint32>& glyphs)
{
    if (glyphs.isEmpty())
        return;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    for (const QPointF& a : advances) {
        // Positions count from the start of the whole text, not of the run: advances 7 and 6 from
        // width 0 give positions 0 and 7, and width 13.
        positions.append(QPointF(width_, 0));
        width_ += a.x();
    }
    // A line is as high as the highest of its fonts.
    ascent_ = std::max(ascent_, font.ascent());
    descent_ = std::max(descent_, font.descent());
    leading_ = std::max(leading_, font.leading());
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    runs_.append(run);
}

// Which font Qt takes for a character the font lacks: asked of a text layout once per character.
const QuickText::Fallback& QuickText::fallback(QChar c)
{
    const auto known = fallbacks_.constFind(c);
    if (known != fallbacks_.constEnd())
        return *known;
    Fallback found;
    QTextLayout layout(QString(c), font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Anything but a single real glyph leaves the font invalid; that result is kept too, so the
    // layout is not tried again.
    if (runs.size() == 1 && runs.first().glyphIndexes().size() == 1 &&
        runs.first().glyphIndexes().first() != 0) {
        found.Font = runs.first().rawFont();
        found.Glyph = runs.first().glyphIndexes().first();
    }
    return *fallbacks_.insert(c, found);
}

void QuickText::draw(QPainter& painter, const QPointF& topLeft) const
{
    if (text_.isEmpty())
        return;
    if (!quick_) {
        painter.setFont(font_);
        painter.drawText(QRectF(topLeft, QSizeF(width_ + 1, ascent_ + descent_)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
        return;
    }
    // Glyph runs are placed by their baseline, which the tallest font's ascent sets, and one
    // origin serves them all.
    const QPointF baseline(topLeft.x(), topLeft.y() + ascent_);
    for (const QGlyphRun& run : runs_)
        painter.drawGlyphRun(baseline, run);
}
