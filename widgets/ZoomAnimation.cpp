/*
 * Grows an outline from a window's centre to its frame on open and shrinks it back on close, using
 * a separate rubber band so the window itself is never resized.
 */
#include "widgets/ZoomAnimation.h"

#include <QPropertyAnimation>
#include <QRubberBand>
#include <QWidget>

namespace ZoomAnimation {

QRect centrePoint(const QRect& bounds)
{
    // Halves round down: left 10 and width 101 give x = 60.
    const QPoint centre(bounds.left() + bounds.width() / 2, bounds.top() + bounds.height() / 2);
    return QRect(centre, QSize(0, 0));
}

namespace {

void play(const QRect& from, const QRect& to)
{
    // A top-level rubber band is a frameless tool-tip window: it draws over everything and takes no focus.
    auto* ghost = new QRubberBand(QRubberBand::Rectangle);
    ghost->setObjectName(GhostName);
    ghost->setAttribute(Qt::WA_DeleteOnClose);
    ghost->setGeometry(from);
    ghost->show();

    auto* animation = new QPropertyAnimation(ghost, "geometry", ghost);
    animation->setDuration(DurationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Closing deletes the ghost through WA_DeleteOnClose, and the animation, its child, goes with
    // it.
    QObject::connect(animation, &QPropertyAnimation::finished, ghost, &QWidget::close);
    animation->start();
}

} // namespace

void open(QWidget* window)
{
    const QRect bounds = window->frameGeometry();
    play(centrePoint(bounds), bounds);
}

void close(QWidget* window)
{
    // The bounds are copied here, so the running animation no longer needs the window.
    const QRect bounds = window->frameGeometry();
    play(bounds, centrePoint(bounds));
}

} // namespace ZoomAnimation
