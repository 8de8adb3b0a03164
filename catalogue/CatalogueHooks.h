#pragma once

#include <functional>

// What the main window asks of the unit catalogue and the vehicle survey. The catalogue and the survey
// fill these in when they are linked in; an empty hook means the service is not there, and the main
// window then does nothing for it. All are called on the GUI thread.
struct CatalogueHooks
{
    std::function<void()> ensureCatalogue; // create the catalogue window if it does not exist (not shown)
    std::function<void()> openCatalogue;   // create it if needed and show it modally
    std::function<void()> setUpUnit; // prepare and show the window of Hub().UnitType, hide the main window
    std::function<bool()> surveyRunning;     // a survey thread exists
    std::function<void()> startSurvey;       // create and start the survey thread
    std::function<void()> cancelSurvey;      // ask the running survey to stop; returns at once
    std::function<void()> stopSurveyAndJoin; // program end: stop the survey and wait until it has ended
};

CatalogueHooks& Catalogue();
