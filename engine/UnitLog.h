#pragma once

#include "platform/ExchangeLog.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QWidget;

// The exchange log of each unit window ("ecu", "jatco", ...) and its "Сохранить лог" step. Each window
// saves its own log, whatever file the shared log object last held.
namespace unitlog {

// Program folder + "LOG/<name>.log".
std::string path(std::string_view name);

// Asks for the target file; empty when cancelled.
using ChooseFile = std::function<QString()>;
// The save dialog of the log: "Запись лога", *.log files, starting in the program's LOG folder.
ChooseFile fileDialog(QWidget* parent);

// Copies the window's log to the chosen file; `after` says whether the log is emptied once the copy is
// safe. A cancelled choice or a failed copy keeps the log as it is. Returns the short message to show,
// empty when the user cancelled.
QString save(std::string_view name, ExchangeLog::AfterCopy after, const ChooseFile& choose);

} // namespace unitlog
