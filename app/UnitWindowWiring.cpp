#include "app/UnitWindowWiring.h"

#include "catalogue/EngineWindowFill.h"
#include "catalogue/UnitWindows.h"
#include "engine/TECU.h"

void wireUnitWindows()
{
    UnitWindowHooks& windows = UnitWindows();
    windows.close[UnitWindowHooks::ECU] = [] {
        if (ECU && ECU->isVisible())
            ECU->close();
    };
    windows.createEngineWindow = [] { return &TECU::instance()->Model; };
    windows.showEngineWindow = [](const EngineProfileState& profile) {
        TECU* ecu = TECU::instance();
        fillEngineWindowState(profile, *ecu);
        // Showing lays the profile out, reads the stored properties and rebuilds the sets from the labels.
        ecu->show();
        ecu->raise();
        ecu->activateWindow();
    };
}
