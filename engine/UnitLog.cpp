/*
 * Locates a window's log and copies it through the ExchangeLog that should do it: the program's
 * own, or a temporary one.
 */
#include "engine/UnitLog.h"

#include "link/MainHub.h"
#include "platform/ExchangeLog.h"

#include <filesystem>
#include <system_error>

namespace UnitLog {

std::string path(const std::string& logName)
{
    return Hub().ProgramDir + "LOG/" + logName + ".log";
}

bool save(const std::string& logName, const std::string& target)
{
    const std::string own = path(logName);
    // The log being written now has to be copied through the object that holds it.
    if (Hub().LogFile.path() == own)
        return Hub().LogFile.copyTo(target);
    std::error_code error;
    if (!std::filesystem::is_regular_file(own, error))
        return false;
    ExchangeLog closed;
    if (!closed.append(own))
        return false;
    closed.close();
    return closed.copyTo(target);
}

} // namespace UnitLog
