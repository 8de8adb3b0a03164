#pragma once

#include <string>

// A diagnostic window's own exchange log, LOG/<name>.log in the program folder, whichever log the
// program last wrote (a survey writes LOG/define.log).
namespace UnitLog {

std::string path(const std::string& logName);

// "Сохранить лог": copies the window's log to target and empties it only when the copy succeeded; a
// failed copy, or target being the log itself, keeps it. A running diagnosis goes on writing into it.
bool save(const std::string& logName, const std::string& target);

} // namespace UnitLog
