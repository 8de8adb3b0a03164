#pragma once

#include "catalogue/SurveyControls.h"

#include <string>
#include <string_view>

// What the vehicle survey shows in the main window. The survey thread calls these in order; an
// implementation for real widgets hands each call to the GUI thread (queued, in order) and never blocks.
class SurveyView
{
  public:
    virtual ~SurveyView() = default;

    // Start: empties status panels 0 and 2, sets the progress maximum (value 0) and shows the bar and
    // the wait notice, empties the result labels, hides the twelve images, swaps the start button for the
    // cancel button, turns the go-to buttons off, writes "Поиск адаптера" into panel 0 and steps once.
    virtual void ShowSurveyStart(int progressMax) = 0;
    // Panel 0 := the port status and name; one step.
    virtual void ShowPortOpened(const std::string& portText) = 0;
    // End (the port is already closed): panel 0 := the port status, panel 1 emptied, the bar and the
    // notice hidden, the start button back, the catalogue, settings and research buttons enabled; the
    // survey counts as ended (Idle) once this has run.
    virtual void ShowSurveyEnd(const std::string& portStatus) = 0;

    virtual void setLabel(SurveyLabel label, const std::string& text) = 0;
    virtual void setButton(SurveyButton button, SurveyArrow arrow) = 0;
    virtual void setImage(SurveyImage image, bool visible) = 0;
    // Status bar panel 1 (survey state) or 2 (duration of the last exchange).
    virtual void setStatus(int panel, const std::string& text) = 0;
    virtual void stepProgress(int steps) = 0;
    // Moves the bar to its maximum.
    virtual void fillProgress() = 0;
};
