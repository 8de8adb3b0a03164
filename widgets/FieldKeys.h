#pragma once

class QKeyEvent;
class QWidget;

// Which keys a focused text field keeps for itself in a window whose own keys are seen first.
namespace FieldKeys {

// True when `focus` handles `key` itself: a text field (line edit, editable combo box, spin box) takes the
// characters it types and its editing keys (moving, selecting, deleting, clipboard, undo), as Qt's own
// shortcut handling asks it. Function keys, Esc and Alt with any key are never a field's: they belong to
// the window wherever the focus is. A control that is no text field takes nothing here.
bool takesKey(QWidget* focus, const QKeyEvent& key);

} // namespace FieldKeys
