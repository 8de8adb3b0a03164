/*
 * Builds the report texts of a port search from the two port lists and the mode. The closing
 * report is chosen case by case, and an empty string tells the caller that there is nothing to
 * show.
 */
#include "link/SearchReport.h"

#include "link/SearchTexts.h"

namespace SearchReport {

using namespace SearchTexts;

std::string portList(const std::vector<int>& ports)
{
    std::string text;
    for (int port : ports)
        text += "COM" + std::to_string(port) + " ";
    return text;
}

std::string found(int port, bool elm)
{
    return std::string(elm ? kFoundElm : kFound) + std::string(kConnectedTo) + std::to_string(port);
}

std::string atEnd(SearchMode mode, const SearchLists& lists, int* selected)
{
    const bool interactive = mode == SearchMode::Interactive;
    const size_t echoes = lists.echo.size();
    const bool freePorts = !lists.free.empty();
    if (mode == SearchMode::Silent)
        return {};
    if (echoes == 0 && !freePorts)
        return std::string(kNothing);
    if (echoes == 0)
        return std::string(kNotFound) + std::string(kNoPower1) + std::string(kNoPower2) +
               std::string(kFreePorts) + std::string(kBlank) + portList(lists.free);
    // A tuning search gets the two reports above when no port echoed, but no text about echoes.
    if (!interactive)
        return {};
    // With echo = {3} the text names COM3 and *selected becomes 3; a null pointer only skips the
    // hand-back.
    if (echoes == 1) {
        if (selected)
            *selected = lists.echo.front();
        return found(lists.echo.front(), false);
    }
    std::string text = std::string(kUndetermined) + std::string(kNoIgnition);
    if (freePorts)
        text +=
            std::string(kFreePorts) + std::string(kBlank) + portList(lists.free) + std::string(kFreeThenOn);
    else
        text += std::string(kOn);
    return text + portList(lists.echo) + std::string(kDeviceFound) + std::string(kMaybeAdapter);
}

} // namespace SearchReport
