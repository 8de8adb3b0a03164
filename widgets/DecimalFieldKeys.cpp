#include "widgets/DecimalFieldKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace DecimalFieldKeys {

bool filter(QLineEdit* field, const QKeyEvent* key, const std::function<void()>& beep)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    // The field's editing keys (select all, clipboard, undo) and the keys that type nothing are its own;
    // pasted text is checked with the value, as typed text is.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    const QChar c = typed.front();
    if ((c >= u'0' && c <= u'9') || c == u'-')
        return false;
    if (c == u'.' || c == u',') {
        const QString held = field->text();
        if (held.contains(u',') || held.contains(u'.'))
            beep();
        else
            field->insert(QStringLiteral(","));
        return true;
    }
    beep();
    return true;
}

} // namespace DecimalFieldKeys
