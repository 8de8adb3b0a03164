/*
 * Paints one small glyph per widget, chosen when the widget is built. The paint event hands a
 * painter and a side length s to one of the drawing helpers, whose coordinates are fractions of s,
 * so the glyphs scale with the widget. One arrow shape serves all four directions by rotation.
 */
#include "widgets/PictureOverlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kArrow(0, 170, 0);
const QColor kHeating(220, 60, 0);
const QColor kMetal(200, 160, 0);
const QColor kOutline(40, 40, 40);

// An arrow pointing up in a square of side s, turned by angle degrees about its centre.
void arrow(QPainter& p, double s, double angle)
{
    p.save();
    // With the origin at the centre, the rotation turns the arrow in place; the shape's points are
    // offsets from there, y growing downwards. For s = 32 the tip lies 13.44 above the centre.
    p.translate(s / 2, s / 2);
    p.rotate(angle);
    const QPolygonF shape{{0, -0.42 * s},        {0.34 * s, -0.02 * s}, {0.14 * s, -0.02 * s},
                          {0.14 * s, 0.42 * s},  {-0.14 * s, 0.42 * s}, {-0.14 * s, -0.02 * s},
                          {-0.34 * s, -0.02 * s}};
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kArrow);
    p.drawPolygon(shape);
    p.restore();
}

// Three wavy lines rising: heating.
void heating(QPainter& p, double s)
{
    // The line width follows the size but not below 1.5: s = 32 gives about 2.3, s = 14 gives 1.5.
    p.setPen(QPen(kHeating, std::max(1.5, s / 14)));
    for (int i = 0; i < 3; ++i) {
        const double x = s * (0.25 + 0.25 * i);
        QPainterPath wave({x, s * 0.9});
        // The control points pull left low down and right higher up, which makes the S-bend.
        wave.cubicTo(x - s * 0.12, s * 0.65, x + s * 0.12, s * 0.4, x, s * 0.1);
        p.drawPath(wave);
    }
}

void key(QPainter& p, double s)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kMetal);
    p.drawEllipse(QRectF(s * 0.08, s * 0.3, s * 0.4, s * 0.4));
    p.drawRect(QRectF(s * 0.46, s * 0.45, s * 0.46, s * 0.1));
    p.drawRect(QRectF(s * 0.72, s * 0.55, s * 0.08, s * 0.14));
    p.drawRect(QRectF(s * 0.84, s * 0.55, s * 0.08, s * 0.1));
    // The hole is painted white over the bow, so the picture does not show through it.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(s * 0.2, s * 0.42, s * 0.14, s * 0.16));
}

void lock(QPainter& p, double s)
{
    p.setPen(QPen(kOutline, std::max(1.5, s / 12)));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree from three o'clock, anticlockwise, so this is the
    // upper half of the ellipse. It ends at half height, 0.1 + 0.25 = 0.35 of s, where the two
    // straight legs begin.
    p.drawArc(QRectF(s * 0.28, s * 0.1, s * 0.44, s * 0.5), 0, 180 * 16);
    p.drawLine(QPointF(s * 0.28, s * 0.35), QPointF(s * 0.28, s * 0.45));
    p.drawLine(QPointF(s * 0.72, s * 0.35), QPointF(s * 0.72, s * 0.45));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(s * 0.18, s * 0.45, s * 0.64, s * 0.45), 2, 2);
}

} // namespace

PictureOverlay::PictureOverlay(QWidget* parent, const char* name, Glyph glyph, int x, int y, int size)
    : QWidget(parent), glyph_(glyph)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(x, y, size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PictureOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph takes the smaller side and starts at the top left corner.
    const double s = std::min(width(), height());
    switch (glyph_) {
    case Glyph::ArrowUp:
        arrow(p, s, 0);
        break;
    case Glyph::ArrowRight:
        arrow(p, s, 90);
        break;
    case Glyph::ArrowDown:
        arrow(p, s, 180);
        break;
    case Glyph::ArrowLeft:
        arrow(p, s, 270);
        break;
    case Glyph::Heating:
        heating(p, s);
        break;
    case Glyph::Key:
        key(p, s);
        break;
    case Glyph::Lock:
        lock(p, s);
        break;
    }
}
