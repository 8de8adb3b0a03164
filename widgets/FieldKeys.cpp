#include "widgets/FieldKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool windowKey(const QKeyEvent& key)
{
    const int code = key.key();
    return (key.modifiers() & Qt::AltModifier) || code == Qt::Key_Escape ||
           (code >= Qt::Key_F1 && code <= Qt::Key_F35);
}

bool textField(QWidget* w)
{
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->isEditable();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

} // namespace

bool FieldKeys::takesKey(QWidget* focus, const QKeyEvent& key)
{
    if (!textField(focus) || windowKey(key))
        return false;
    // A text field claims the keys it acts on through the shortcut-override event, before any shortcut
    // may take them; asking it the same way gives exactly the keys it would act on.
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), key.text(), key.isAutoRepeat(),
                    static_cast<quint16>(key.count()));
    probe.ignore();
    static_cast<QObject*>(focus)->event(&probe);
    return probe.isAccepted();
}
