#pragma once

#include "CatalogueEngineSim.h"

#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "frame/DiagnosisWindow.h"
#include "link/TUnitCode.h"
#include "widgets/ScreenScale.h"

#include <QApplication>

#include <vector>

// Every unit code, 1 to the last: the program's set-up opens a window for each (the engine window with the
// code's profile, the gearbox window or the unit's window), so a unit added to the program is in at once.
inline std::vector<int> everyUnitCode()
{
    std::vector<int> codes;
    for (int code = 1; code <= kUnitCodeCount; ++code)
        codes.push_back(code);
    return codes;
}

// Opens a unit code's window as the catalogue does, the windows laid out for a screen of the given width.
class OpenedWindow : public CatalogueEngineSim
{
  protected:
    void setUpFor(int scaledFor)
    {
        ScreenScale::setScreenWidth(float(scaledFor));
        CatalogueEngineSim::SetUp();
        installCatalogueServices([] {});
    }

    void TearDown() override
    {
        destroyUnitWindows();
        TChoiceECUBox::destroyInstance();
        Catalogue() = CatalogueHooks();
        CatalogueEngineSim::TearDown();
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
    }

    // The window the set-up showed for the code, nullptr for none.
    DiagnosisWindow* openWindow(int code)
    {
        open(code);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<DiagnosisWindow*>(w); window && window->isVisible())
                return window;
        return nullptr;
    }
};
