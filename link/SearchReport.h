#pragma once

#include <string>
#include <vector>

// Who started a port search: a thread that needs the port (silent), the settings dialog's search
// buttons (interactive), or the wake-up tuning, which keeps the first adapter's port open.
enum class SearchMode { Silent, Interactive, Tuning };

// Ports on which the adapter echoed but no unit answered, and ports that opened without an adapter.
// Both grow as needed: every port found is named in the report.
struct SearchLists
{
    std::vector<int> echo;
    std::vector<int> free;
};

namespace SearchReport {
// "COM3 COM7 ": each port followed by one blank.
std::string portList(const std::vector<int>& ports);
// " Обнаружен адаптер[ ELM], \n подключенный к COMn".
std::string found(int port, bool elm);
// The report of a search that went through every port without settling on one; empty when the mode
// has none for these lists. When exactly one port echoed (interactive), *selected is set to it.
std::string atEnd(SearchMode mode, const SearchLists& lists, int* selected);
} // namespace SearchReport
