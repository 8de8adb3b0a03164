#pragma once

#include <functional>
#include <stop_token>
#include <string>

class QObject;

// A message box of the port search or the tuning.
struct SearchBox
{
    std::string caption;
    std::string text;
    bool warning = false; // exclamation icon; else information
};

// What the port search and the wake-up tuning show in the settings dialog. The threads post every
// step to the GUI thread, in order, in the context of `context` (dropped once it is gone); empty steps
// are skipped. `kLine` tells the K-Line panel from the ELM327 panel.
struct SearchView
{
    QObject* context = nullptr;
    std::function<void(bool kLine)> ScanStarted;
    std::function<void(bool kLine)> ScanProgress;
    std::function<void(bool kLine)> ScanFinished;
    // The active port list shows entry `index` (the live settings already hold it).
    std::function<void(bool kLine, int index)> ShowPort;
    // The search is over and the port list shows its final entry.
    std::function<void(bool kLine)> SearchEnded;
    std::function<void()> TuningStarted;
    std::function<void()> TuningProgress;
    std::function<void()> TuningFinished;
    // The low-time field (and with it the live settings) takes the tuned value.
    std::function<void(int ms)> SetTiniL;
    // Shows a message box; called on the worker, returns once the box was closed or stop was requested.
    std::function<void(const SearchBox& box, std::stop_token stop)> Report;
};
