#pragma once

#include "catalogue/EngineProfileState.h"

#include <array>
#include <functional>
#include <vector>

class EngineModel;

// The unit windows the catalogue opens and closes. They live in folders that build on this one, so each
// window fills in its hooks when it is linked in; an empty hook means that window is not in the program.
// All run on the GUI thread.
struct UnitWindowHooks
{
    // The windows the catalogue closes before it opens another unit, in this order. The Takata window comes
    // last: no catalogue node opens it, but should it be open, a switch must not leave it (and its thread)
    // behind the next unit.
    enum Window {
        ECU,
        ABS,
        APS6,
        APS61,
        BUSO,
        EMUR2Form,
        EMURForm,
        EPLux,
        EPNormaForm,
        EPPriora,
        PBForm,
        SAUO,
        PBTakataForm,
        WindowCount
    };
    // Closes the window when it exists and is visible (its close handler reads Hub().SwitchingUnit).
    std::array<std::function<void()>, WindowCount> close;

    // Creates the engine window, then the value-entry dialog, then the short-message window, each only when
    // it does not exist yet, and returns the engine window's model for the set-up to fill.
    std::function<EngineModel*()> createEngineWindow;
    // Lays the prepared state out on the engine window's controls and shows the window.
    std::function<void(const EngineProfileState&)> showEngineWindow;
    // The windows of the other units, each with the unit codes it serves. Its opener creates the window,
    // then the value-entry dialog, then the short-message window, each only when it does not exist yet,
    // prepares the window for the code and shows it; it answers whether the window was shown.
    struct Opener
    {
        std::vector<int> codes;
        std::function<bool(int code)> open;
    };
    std::vector<Opener> open;
    // The opener registered for a code, nullptr for none.
    const Opener* openerFor(int code) const;

    // Hides the main window once the unit window is shown.
    std::function<void()> hideMainWindow;
    // Shows the main window again when a unit chosen in the catalogue opened no window: the unit window the
    // catalogue closed for it did not, and nothing would be left on screen.
    std::function<void()> showMainWindow;
    // 1024 / screen width; 1 when not given.
    std::function<float()> scaleX;
};

UnitWindowHooks& UnitWindows();

// What the set-up has written into the engine window, kept from one set-up to the next.
EngineProfileState& EngineWindowProfile();
// The same for the gearbox window: a state of its own, never shared with the engine window.
EngineProfileState& GearboxWindowProfile();
