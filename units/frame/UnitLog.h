#pragma once

#include "platform/ExchangeLog.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QWidget;

// A diagnostic window's own exchange log, LOG/<name>.log in the program folder ("ecu", "jatco", ...),
// whichever log the program last wrote (a survey writes LOG/define.log), and its "Сохранить лог" step.
namespace UnitLog {

std::string path(std::string_view logName);

// Copies the window's log to target. `after` says whether the log is emptied once the copy is safe; a
// failed copy, or target being the log itself, keeps it. A running diagnosis goes on writing into it.
bool save(std::string_view logName, const std::string& target,
          ExchangeLog::AfterCopy after = ExchangeLog::AfterCopy::Empty);

// Asks for the target file; empty when cancelled.
using ChooseFile = std::function<QString()>;
// The save dialog of the log: "Запись лога", *.log files, starting in the program's LOG folder.
ChooseFile fileDialog(QWidget* parent);

// The whole step: asks for the file and copies the log there, with the exchange log paused meanwhile.
// Returns the short message to show, empty when the user cancelled (the log is then kept as it is).
QString saveToChosenFile(std::string_view logName, ExchangeLog::AfterCopy after, const ChooseFile& choose);

} // namespace UnitLog
