/*
 * Paints a car from above in plain shapes. Each paint takes the widget's current size into a Frac,
 * then draws body, glass and panel lines in that order, because each later layer lies on top of
 * the earlier one.
 */
#include "widgets/CarPicture.h"

#include <QPainter>

namespace {

const QColor kBody(190, 200, 215);
const QColor kGlass(120, 150, 180);
const QColor kLine(60, 60, 70);

// Fractions of the width and height, so that the drawing follows the widget's size.
struct Frac
{
    double W;
    double H;
    // On a 200 x 400 widget, rect(0.09, 0.01, 0.82, 0.98) gives x 18, y 4, width 164 and height
    // 392.
    QRectF rect(double x, double y, double w, double h) const { return {x * W, y * H, w * W, h * H}; }
};

void body(QPainter& p, const Frac& f)
{
    p.setPen(QPen(kLine, 1.5));
    p.setBrush(kBody);
    // Both corner radii come from the width: at 200 pixels they are 50 across and 16 down.
    p.drawRoundedRect(f.rect(0.09, 0.01, 0.82, 0.98), 0.25 * f.W, 0.08 * f.W);
    // Mirrors beside the front doors.
    p.drawRoundedRect(f.rect(0.0, 0.225, 0.1, 0.035), 2, 2);
    // Each mirror reaches the widget's border and overlaps the body by 0.01 of the width, so no
    // gap shows between them.
    p.drawRoundedRect(f.rect(0.9, 0.225, 0.1, 0.035), 2, 2);
}

void glass(QPainter& p, const Frac& f)
{
    p.setPen(QPen(kLine, 1));
    p.setBrush(kGlass);
    p.drawRoundedRect(f.rect(0.17, 0.29, 0.66, 0.08), 4, 4); // windscreen
    p.drawRect(f.rect(0.13, 0.42, 0.08, 0.18));              // front door windows
    p.drawRect(f.rect(0.79, 0.42, 0.08, 0.18));
    p.drawRect(f.rect(0.13, 0.66, 0.08, 0.16)); // rear door windows
    p.drawRect(f.rect(0.79, 0.66, 0.08, 0.16));
    p.drawRoundedRect(f.rect(0.2, 0.84, 0.6, 0.05), 4, 4); // rear window
}

void panels(QPainter& p, const Frac& f)
{
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0.12 * f.W, 0.27 * f.H), QPointF(0.88 * f.W, 0.27 * f.H)); // bonnet edge
    // Each line starts on the body's side and runs inwards by 0.12 of the width: from 0.09 to 0.21
    // on the left, from 0.91 to 0.79 on the right.
    for (const double y : {0.4, 0.63, 0.83})                                      // door edges
        for (const double x : {0.09, 0.91})
            p.drawLine(QPointF(x * f.W, y * f.H), QPointF((x < 0.5 ? x + 0.12 : x - 0.12) * f.W, y * f.H));
    p.drawLine(QPointF(0.15 * f.W, 0.91 * f.H), QPointF(0.85 * f.W, 0.91 * f.H)); // boot lid
}

} // namespace

CarPicture::CarPicture(QWidget* parent, const char* name, int w, int h) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFixedSize(w, h);
}

void CarPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Frac f{static_cast<double>(width()), static_cast<double>(height())};
    body(p, f);
    glass(p, f);
    panels(p, f);
}
