/*
 * Lays a translucent wash over a sibling widget, using an event filter on that widget to keep both
 * geometries equal.
 */
#include "widgets/NotCurrentShade.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The window's grey, two thirds opaque: black text turns mid grey, the display's lime a pale green.
const QColor kWash(208, 208, 208, 170);

} // namespace

NotCurrentShade::NotCurrentShade(QWidget* covered) : QWidget(covered->parentWidget()), covered_(covered)
{
    setObjectName(QStringLiteral("NotCurrentShade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // A sibling is not moved or resized along with the covered widget, so the wash has to watch
    // that widget's own events.
    covered_->installEventFilter(this);
}

void NotCurrentShade::shade(bool on)
{
    if (on) {
        setGeometry(covered_->geometry());
        // Siblings paint in stacking order; raising puts the wash on top.
        raise();
    }
    setVisible(on);
}

void NotCurrentShade::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), kWash);
}

bool NotCurrentShade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == covered_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setGeometry(covered_->geometry());
    return QWidget::eventFilter(watched, event);
}
