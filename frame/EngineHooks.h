#pragma once

#include <QString>

#include <functional>
#include <stop_token>

// Services of the application frame that the engine window uses without depending on it. The program
// entry fills them in; an empty hook means the service is not there.
struct EngineHooks
{
    std::function<void(const QString&)> showWarning; // the short-message window
    std::function<void()> showOptionBox;             // settings dialog, modal
    std::function<void()> adapterChanged;            // the settings dialog follows Hub().Options
    std::function<void()> showMainWindow;            // after the engine window closed
    // Port search for "AUTO": opens the port it finds (and may wake the unit); false when none was found.
    std::function<bool(std::stop_token)> searchPort;
};

EngineHooks& EngineServices();
