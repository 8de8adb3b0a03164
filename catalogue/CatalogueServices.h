#pragma once

#include <functional>

// Puts the unit catalogue behind the main window's hooks (catalogue, unit set-up) and gives the unit
// set-up the screen scale and the steps that hide and show the main window. Called once at program start.
void installCatalogueServices(std::function<void()> hideMainWindow,
                              std::function<void()> showMainWindow = {});
