#pragma once

#include "app/TWarning.h"
#include "catalogue/UnitWindows.h"
#include "frame/ReleaseLedger.h"
#include "frame/TIMForm.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

// How the catalogue opens and closes a unit window kept in its global pointer. The pointer is cleared when
// the window is destroyed, so the next opening creates it again.

// Creates the window when absent, then the value-entry dialog and the short-message window when absent;
// prepares the window for the code where the unit needs it, and shows it in front. A unit whose set-up
// goes on once the window is shown gives that part as afterShow: it runs after the window's own showing
// steps, which therefore cannot undo it.
// A window made here is handed the program's releases (ledger).
template <class Window>
bool openUnitWindow(Window*& window, ReleaseLedger& ledger, int code = 0,
                    const std::function<void(Window&, int)>& prepare = {},
                    const std::function<void(Window&, int)>& afterShow = {})
{
    if (!window) {
        window = new Window;
        window->setReleaseLedger(ledger);
        QObject::connect(window, &QObject::destroyed, [&window] { window = nullptr; });
    }
    TIMForm::instance();
    TWarning::instance();
    if (prepare)
        prepare(*window, code);
    window->show();
    if (afterShow)
        afterShow(*window, code);
    window->raise();
    window->activateWindow();
    return true;
}

// The window's opener for the unit codes it serves.
template <class Window>
UnitWindowHooks::Opener unitOpener(Window*& window, ReleaseLedger& ledger, std::vector<int> codes,
                                   std::function<void(Window&, int)> prepare = {},
                                   std::function<void(Window&, int)> afterShow = {})
{
    return {std::move(codes),
            [&window, &ledger, prepare = std::move(prepare), afterShow = std::move(afterShow)](int code) {
                return openUnitWindow(window, ledger, code, prepare, afterShow);
            }};
}

// Closes the window when it exists and is visible; its close handler reads Hub().SwitchingUnit.
template <class Window> std::function<void()> unitCloser(Window*& window)
{
    return [&window] {
        if (window && window->isVisible())
            window->close();
    };
}
