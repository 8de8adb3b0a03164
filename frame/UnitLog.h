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

// Asks for the target file; empty when cancelled.
using ChooseFile = std::function<QString()>;
// The save dialog of the log: "Запись лога", *.log files, starting in the program's LOG folder.
ChooseFile fileDialog(QWidget* parent);

// What the save step has to say: a short note, or a file error with the program's text and the path.
struct SaveMessage
{
    QString text; // empty when the user cancelled
    bool fileError = false;
};

// The whole step: asks for the file and copies the log there (emptying it once the copy is safe when
// `after` says so), with the exchange log paused meanwhile; a running diagnosis goes on writing into it. A
// failed copy, or the log itself chosen, keeps the log. A window whose log could not be made, or has none,
// has nothing to save and is not asked for a file; a log with lines lost on the way is saved and called
// incomplete; every failed copy is a file error with the path and the reason (the log itself chosen, a
// read-only file, the disk's refusal).
SaveMessage saveToChosenFile(std::string_view logName, ExchangeLog::AfterCopy after,
                             const ChooseFile& choose);

} // namespace UnitLog
