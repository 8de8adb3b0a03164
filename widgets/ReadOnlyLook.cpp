#include "widgets/ReadOnlyLook.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

ReadOnlyLook::ReadOnlyLook(QWidget* field) : QObject(field)
{
    field->installEventFilter(this);
}

void ReadOnlyLook::keep(QWidget* field)
{
    new ReadOnlyLook(field);
    apply(field);
}

bool ReadOnlyLook::eventFilter(QObject* watched, QEvent* event)
{
    // Polished before it first shows, with the palette its window has set by then.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish)
        apply(static_cast<QWidget*>(watched));
    return false;
}

void ReadOnlyLook::apply(QWidget* field)
{
    QPalette pal = field->palette();
    bool same = true;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        same = same && pal.brush(group, QPalette::Base) == pal.brush(group, QPalette::Window);
    if (same) // also ends the palette change that setting it causes
        return;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Base, pal.brush(group, QPalette::Window));
    field->setPalette(pal);
}
