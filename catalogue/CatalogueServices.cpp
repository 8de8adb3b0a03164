/*
 * Fills two shared hook tables: one takes the calls that go to the catalogue, the other the steps
 * and the scale that the unit windows ask for.
 */
#include "catalogue/CatalogueServices.h"

#include "catalogue/CatalogueHooks.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "widgets/ScreenScale.h"

void installCatalogueServices(std::function<void()> hideMainWindow, std::function<void()> showMainWindow)
{
    CatalogueHooks& hooks = Catalogue();
    hooks.ensureCatalogue = [] { TChoiceECUBox::ensure(); };
    hooks.openCatalogue = [] { TChoiceECUBox::openModal(); };
    hooks.setUpUnit = [] { TChoiceECUBox::ensure()->choiceRUN(); };

    UnitWindowHooks& windows = UnitWindows();
    windows.hideMainWindow = std::move(hideMainWindow);
    // Stays an empty function when the caller passes none.
    windows.showMainWindow = std::move(showMainWindow);
    windows.scaleX = [] { return ScreenScale::ScaleX(); };
}
