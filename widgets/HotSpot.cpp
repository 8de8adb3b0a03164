/*
 * Turns presses and releases of any mouse button into signals, accepting both events so that they
 * do not go on to the parent widget.
 */
#include "widgets/HotSpot.h"

#include <QMouseEvent>

HotSpot::HotSpot(QWidget* parent, const char* name, int x, int y, int width, int height) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(x, y, width, height);
    setCursor(Qt::PointingHandCursor);
}

void HotSpot::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit released();
}
