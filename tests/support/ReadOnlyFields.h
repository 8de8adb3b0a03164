#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

// The fields under root that the user cannot type into but that look like fields to fill in: read-only,
// not disabled (a disabled one looks so already), and drawn on an entry field's colour rather than on their
// window's, in the window's active and inactive states.
inline QStringList editableLookingFields(const QWidget* root)
{
    QStringList found;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        bool readOnly = false;
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            readOnly = e->isReadOnly();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            readOnly = p->isReadOnly();
        else if (const auto* x = qobject_cast<const QTextEdit*>(w))
            readOnly = x->isReadOnly();
        else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
            readOnly = s->isReadOnly();
        if (!readOnly || !w->isEnabled())
            continue;
        const QPalette& pal = w->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            if (pal.color(group, QPalette::Base) != pal.color(group, QPalette::Window)) {
                found << w->objectName() + QStringLiteral(" (on ") + pal.color(group, QPalette::Base).name() +
                             QStringLiteral(" in ") + pal.color(group, QPalette::Window).name() + u')';
                break;
            }
    }
    return found;
}
