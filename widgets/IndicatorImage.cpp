/*
 * Draws the signs as vector shapes in a 32-unit square, for the widget itself or on another
 * picture's painter through drawSign(). That method sets pen, brush and antialiasing first, and
 * the shape helpers rely on them. The settings stay changed on the painter, so a caller that goes
 * on painting has to set its own.
 */
#include "widgets/IndicatorImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kLit(40, 200, 60);
const QColor kOutline(20, 60, 20);

QPolygonF arrow(IndicatorImage::Sign sign)
{
    // An arrow pointing up; the others are it turned.
    const QPolygonF up({{16, 4}, {28, 18}, {21, 18}, {21, 28}, {11, 28}, {11, 18}, {4, 18}});
    QTransform turn;
    // The turn is about the centre (16, 16), and the translate added last acts on a point first.
    // For ArrowDown the tip (16, 4) becomes (0, -12), then (0, 12), then (16, 28).
    turn.translate(16, 16);
    switch (sign) {
    case IndicatorImage::Sign::ArrowDown:
        turn.rotate(180);
        break;
    case IndicatorImage::Sign::ArrowLeft:
        turn.rotate(-90);
        break;
    case IndicatorImage::Sign::ArrowRight:
        turn.rotate(90);
        break;
    default:
        break;
    }
    turn.translate(-16, -16);
    return turn.map(up);
}

void lock(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse.
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    p.setBrush(kLit);
    // Drawn last, the body covers the lower ends of the two lines.
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
}

void key(QPainter& p)
{
    p.drawEllipse(QRectF(3, 9, 13, 13));
    p.drawRect(QRectF(15, 14, 14, 4));
    p.drawRect(QRectF(23, 18, 3, 5));
    p.drawRect(QRectF(18, 18, 3, 4));
}

} // namespace

IndicatorImage::IndicatorImage(Sign sign, QWidget* parent) : QWidget(parent), sign_(sign)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(Size, Size);
    hide();
}

void IndicatorImage::drawSign(QPainter& p, Sign sign)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kLit);
    switch (sign) {
    case Sign::Glass:
        p.drawRoundedRect(QRectF(5, 7, 22, 18), 8, 8);
        break;
    case Sign::Lock:
        lock(p);
        break;
    case Sign::Key:
        key(p);
        break;
    // The four arrows come here.
    default:
        p.drawPolygon(arrow(sign));
        break;
    }
}

void IndicatorImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawSign(p, sign_);
}
