#include "catalogue/CatalogueServices.h"

#include "catalogue/CatalogueHooks.h"
#include "catalogue/TChoiceECUBox.h"
#include "catalogue/UnitWindows.h"
#include "widgets/ScreenScale.h"

void installCatalogueServices(std::function<void()> hideMainWindow)
{
    CatalogueHooks& hooks = Catalogue();
    hooks.ensureCatalogue = [] { TChoiceECUBox::ensure(); };
    hooks.openCatalogue = [] { TChoiceECUBox::openModal(); };
    hooks.setUpUnit = [] { TChoiceECUBox::ensure()->choiceRUN(); };

    UnitWindowHooks& windows = UnitWindows();
    windows.hideMainWindow = std::move(hideMainWindow);
    windows.scaleX = [] { return ScreenScale::ScaleX(); };
}
