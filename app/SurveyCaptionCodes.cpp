/*
 * Finds the unit code for what the survey wrote into a result row. The lookup goes from the
 * special to the general: the GAZ variant of ABS 8.1, then the table of row and caption pairs,
 * then a catch-all for power steering, and last ucNone. That order matters, because each earlier
 * case would otherwise be taken by a later one. No state is kept between calls.
 */
#include "app/SurveyCaptionCodes.h"

#include "catalogue/SurveyCaptions.h"
#include "catalogue/SurveyTexts.h"
#include "link/TUnitCode.h"

#include <algorithm>
#include <array>

namespace {

using namespace SurveyCaptions;
using SurveyTexts::kAps6;
using SurveyTexts::kAps61;
using SurveyTexts::kApsPriora;
using SurveyTexts::kKalinaLux;
using SurveyTexts::kKalinaNorma;
using SurveyTexts::kPriora;

// Row and caption together form the key, so a caption listed for one row finds nothing in another.
// Codes may repeat: kM797E3 and kM797E4 both give ucBoschM797E3.
struct CaptionCode
{
    SurveyRow row;
    std::string_view caption;
    TUnitCode code;
};

// The captions the survey writes, and the unit each opens; a caption not listed opens nothing.
constexpr std::array kCaptionCodes{
    CaptionCode{SurveyRow::Engine, kM154R83, ucBoschM154R83},
    CaptionCode{SurveyRow::Engine, kM154E2, ucBoschM154E2},
    CaptionCode{SurveyRow::Engine, kMP70E2, ucBoschMP70E2},
    CaptionCode{SurveyRow::Engine, kMP70E3, ucBoschMP70E3},
    CaptionCode{SurveyRow::Engine, kM797E2, ucBoschM797E2},
    CaptionCode{SurveyRow::Engine, kM797E3, ucBoschM797E3},
    CaptionCode{SurveyRow::Engine, kM797E4, ucBoschM797E3},
    CaptionCode{SurveyRow::Engine, kME1797, ucBoschME1797},
    CaptionCode{SurveyRow::Engine, kJ5R83, ucJanuary51R83},
    CaptionCode{SurveyRow::Engine, kJ5E2, ucJanuary51E2},
    CaptionCode{SurveyRow::Engine, kJ72E2Itelma, ucJanuary72E2},
    CaptionCode{SurveyRow::Engine, kJ72E2Avtel, ucJanuary72E2},
    CaptionCode{SurveyRow::Engine, kVS51R83, ucItelmaVS51R83},
    CaptionCode{SurveyRow::Engine, kVS51E2, ucItelmaVS51E2},
    CaptionCode{SurveyRow::Engine, kM73Itelma, ucItelmaM73E3},
    CaptionCode{SurveyRow::Engine, kM73Avtel, ucItelmaM73E3},
    CaptionCode{SurveyRow::Engine, kM74, ucItelmaM74},
    CaptionCode{SurveyRow::Engine, kM74K, ucItelmaM74K},
    CaptionCode{SurveyRow::Engine, kM75, ucItelmaM75},
    CaptionCode{SurveyRow::Immobilizer, kAps61, ucAps61},
    CaptionCode{SurveyRow::Immobilizer, kAps6, ucAps6},
    CaptionCode{SurveyRow::Immobilizer, kApsPriora, ucEpPriora},
    CaptionCode{SurveyRow::ElectroPackage, kKalinaLux, ucEpKalinaLux},
    CaptionCode{SurveyRow::ElectroPackage, kKalinaNorma, ucEpKalinaNorma},
    CaptionCode{SurveyRow::ElectroPackage, kPriora, ucEpPriora},
    CaptionCode{SurveyRow::Climate, kHeater, ucHeater2110Kalina},
    CaptionCode{SurveyRow::Climate, kClimate, ucHeater2110Kalina},
    CaptionCode{SurveyRow::Climate, kClimateKalina, ucHeater2110Kalina},
    CaptionCode{SurveyRow::Climate, kHeaterPriora, ucHeaterPriora},
    CaptionCode{SurveyRow::Climate, kClimatePanasonic, ucClimatePanasonicPriora},
    CaptionCode{SurveyRow::Climate, kClimateHalla, ucClimateVisHallaPriora},
    CaptionCode{SurveyRow::PowerSteering, kEmurMando, ucEmurMando},
    CaptionCode{SurveyRow::Abs, kAbs81, ucAbs81}, // ucAbs81Gaz for the GAZ variant, below
    CaptionCode{SurveyRow::Abs, kAbs80, ucAbs80},
    CaptionCode{SurveyRow::Abs, kAbs53, ucAbs53},
    CaptionCode{SurveyRow::Abs, kAbs90, ucAbs90},
    CaptionCode{SurveyRow::Airbag, kAutolivAcu3, ucPbAcu3},
};

} // namespace

int SurveyCaptionCodes(SurveyRow row, const SurveyRowState& state)
{
    // Must come before the table search, which would answer kAbs81 with ucAbs81. The flag counts
    // only with that caption: kAbs80 with the flag set still gives ucAbs80.
    if (row == SurveyRow::Abs && state.caption == kAbs81 && state.absGazVariant)
        return ucAbs81Gaz;
    // The first match wins, so a second entry with the same row and caption would never be
    // reached.
    const auto* it = std::find_if(kCaptionCodes.begin(), kCaptionCodes.end(), [&](const CaptionCode& c) {
        return c.row == row && c.caption == state.caption;
    });
    // Returning here keeps kEmurMando at ucEmurMando even when the steering tick is shown.
    if (it != kCaptionCodes.end())
        return it->code;
    // Every power-steering unit but the Mando one opens the common window, whatever its caption.
    if (row == SurveyRow::PowerSteering && state.steeringTickShown)
        return ucEmur;
    // Reached for a caption not listed under its row, including a power-steering one while the
    // tick is hidden.
    return ucNone;
}
