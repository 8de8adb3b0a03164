#pragma once

#include <functional>

class QKeyEvent;
class QLineEdit;

// The keys a field for a decimal number takes: digits and "-" pass, and so do the keys that type nothing
// (Backspace, Delete, the arrows, Tab, Esc) and the field's editing keys with Ctrl (select all, copy,
// paste, cut, undo); "." and "," put the decimal separator "," into the field once (a second separator
// beeps and changes nothing); every other character is dropped with a beep.
namespace DecimalFieldKeys {

// True when the key was consumed here: the field must not see it.
bool filter(QLineEdit* field, const QKeyEvent* key, const std::function<void()>& beep);

} // namespace DecimalFieldKeys
