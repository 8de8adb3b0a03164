#pragma once

#include <functional>
#include <string>

class QObject;

// The research window's log pane as its threads see it. The threads post every call to the GUI
// thread, in order, in the context of `context` (dropped once the window is gone).
struct ResearchPane
{
    QObject* context = nullptr;
    std::function<void(const std::string& line)> Append;
    std::function<void(int index, const std::string& line)> SetLine;
    std::function<void()> Clear;
    // The thread has ended (posted as its very last act).
    std::function<void()> Finished;
};
