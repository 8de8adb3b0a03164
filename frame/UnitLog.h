#pragma once

#include "platform/ExchangeLog.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class PollingHost;
class QObject;
class QWidget;

// A diagnostic window's own exchange log, LOG/<name>.log in the program folder ("ecu", "jatco", ...),
// whichever log the program last wrote (a survey writes LOG/define.log), and its "Сохранить лог" step.
namespace UnitLog {

std::string path(std::string_view logName);

// A box on the window for each failure episode of the log: the program's own text and the file's path.
// The boxes are posted; the window may be gone by then (context).
ExchangeLog::FailureReport failureBox(PollingHost* host, QObject* context);

// Copies the window's log to target. `after` says whether the log is emptied once the copy is safe; a
// failed copy, or target being the log itself, keeps it. A running diagnosis goes on writing into it.
// *incomplete tells whether the copied log has lines lost on the way.
bool save(std::string_view logName, const std::string& target,
          ExchangeLog::AfterCopy after = ExchangeLog::AfterCopy::Empty, bool* incomplete = nullptr);

// Asks for the target file; empty when cancelled.
using ChooseFile = std::function<QString()>;
// The save dialog of the log: "Запись лога", *.log files, starting in the program's LOG folder.
ChooseFile fileDialog(QWidget* parent);

// The whole step: asks for the file and copies the log there, with the exchange log paused meanwhile.
// Returns the short message to show, empty when the user cancelled (the log is then kept as it is). A
// window whose log could not be made, or has none, has nothing to save and is not asked for a file; a log
// with lines lost on the way is saved and called incomplete.
QString saveToChosenFile(std::string_view logName, ExchangeLog::AfterCopy after, const ChooseFile& choose);

} // namespace UnitLog
