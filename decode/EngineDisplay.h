#pragma once

#include <functional>
#include <string>

class QObject;

// The display steps the engine window provides to the answer thread. Each function runs on the GUI
// thread and reads the engine model under its lock; any may be empty.
struct EngineDisplay
{
    std::function<void()> ShowParameters;                // refresh the value pages (waited for)
    std::function<void(unsigned steps)> Refresh;         // grids and labels named by DisplayStep bits
    std::function<void(const std::string&)> ShowWarning; // the short-message window
    QObject* Context = nullptr; // the window: queued steps are dropped once it is gone
    bool Direct = false;        // run the steps on the answer thread itself (no GUI thread, tests)
};
