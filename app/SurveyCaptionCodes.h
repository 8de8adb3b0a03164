#pragma once

#include <string_view>

// The result rows of the main window, one per kind of unit the survey looks for.
enum class SurveyRow { Engine, Immobilizer, ElectroPackage, Climate, PowerSteering, Abs, Airbag };
inline constexpr int SurveyRowCount = 7;

// What the survey wrote into a row's result label, and the row state the lookup also depends on.
struct SurveyRowState
{
    std::string_view caption;
    bool steeringTickShown = false; // the power-steering row's tick image is visible
    bool absGazVariant = false;     // the survey found the GAZ variant of ABS 8.1
};

// The unit code a result row opens, or 0 when the caption names nothing that can be opened.
// Captions compare exactly, byte for byte, with the texts the survey writes.
int SurveyCaptionCodes(SurveyRow row, const SurveyRowState& state);
