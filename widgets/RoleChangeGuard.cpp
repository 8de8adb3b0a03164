#include "widgets/RoleChangeGuard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

namespace {

bool startsClick(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    default:
        return false;
    }
}

} // namespace

RoleChangeGuard::RoleChangeGuard(QAbstractButton* button) : QObject(button), button_(button)
{
    hold_.setSingleShot(true);
    hold_.setTimerType(Qt::PreciseTimer);
    connect(&hold_, &QTimer::timeout, this, &RoleChangeGuard::holdEnded);
    button_->installEventFilter(this);
}

// A button nobody sees yet takes its first role without a hold.
void RoleChangeGuard::setText(const QString& text)
{
    if (button_->text() == text)
        return;
    button_->setText(text);
    if (button_->isVisible())
        hold();
}

// The interval as the system has it now: the user may have changed it meanwhile.
void RoleChangeGuard::hold()
{
    hold_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

// Only what starts a click is held back: a release alone clicks nothing, and a button pressed before the
// change still comes up. A click held back belongs to the series, which may go on after it.
bool RoleChangeGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_ && startsClick(event) && holding()) {
        hold();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
