#include "app/SurveyCaptionCodes.h"

#include <algorithm>
#include <array>

namespace {

struct CaptionCode
{
    SurveyRow row;
    std::string_view caption;
    int code;
};

// The first letter of the two Bosch M1.5.4 captions is the Cyrillic capital Em; the "M" of MP7.0,
// ME17.9.7, M73, M74 and M75 is Latin.
constexpr std::array<CaptionCode, 37> kCaptionCodes{{
    {SurveyRow::Engine, "М1.5.4 R83", 1},                 // ucBoschM154R83
    {SurveyRow::Engine, "М1.5.4 EURO2", 2},               // ucBoschM154E2
    {SurveyRow::Engine, "MP7.0 EURO2", 3},                // ucBoschMP70E2
    {SurveyRow::Engine, "MP7.0 EURO3", 4},                // ucBoschMP70E3
    {SurveyRow::Engine, "Bosch 7.9.7 EURO2", 5},          // ucBoschM797E2
    {SurveyRow::Engine, "Bosch 7.9.7 EURO3", 6},          // ucBoschM797E3
    {SurveyRow::Engine, "Bosch 7.9.7 EURO4", 6},          // ucBoschM797E3
    {SurveyRow::Engine, "Bosch ME17.9.7", 10},            // ucBoschME1797
    {SurveyRow::Engine, "Январь 5 R83", 7},               // ucJanuary51R83
    {SurveyRow::Engine, "Январь 5 EURO2", 8},             // ucJanuary51E2
    {SurveyRow::Engine, "Январь 7.2 EURO2 (Итэлма)", 9},  // ucJanuary72E2
    {SurveyRow::Engine, "Январь 7.2 EURO2 (АВТЭЛ)", 9},   // ucJanuary72E2
    {SurveyRow::Engine, "VS5.1 R83 (Итэлма)", 11},        // ucItelmaVS51R83
    {SurveyRow::Engine, "VS5.1 EURO2 (Итэлма)", 12},      // ucItelmaVS51E2
    {SurveyRow::Engine, "M73 EURO3 (Итэлма)", 13},        // ucItelmaM73E3
    {SurveyRow::Engine, "M73 EURO3 (АВТЭЛ)", 13},         // ucItelmaM73E3
    {SurveyRow::Engine, "M74 (Итэлма)", 14},              // ucItelmaM74
    {SurveyRow::Engine, "M74K (Итэлма)", 34},             // ucItelmaM74K
    {SurveyRow::Engine, "M75 (Итэлма)", 28},              // ucItelmaM75
    {SurveyRow::Immobilizer, "АПС6.1", 16},               // ucAps61
    {SurveyRow::Immobilizer, "АПС6(4)", 15},              // ucAps6
    {SurveyRow::Immobilizer, "АПС PRIORA", 17},           // ucEpPriora
    {SurveyRow::ElectroPackage, "Калина ЛЮКС", 19},       // ucEpKalinaLux
    {SurveyRow::ElectroPackage, "Калина НОРМА", 18},      // ucEpKalinaNorma
    {SurveyRow::ElectroPackage, "PRIORA", 17},            // ucEpPriora
    {SurveyRow::Climate, "Отопитель", 20},                // ucHeater2110Kalina
    {SurveyRow::Climate, "Климат", 20},                   // ucHeater2110Kalina
    {SurveyRow::Climate, "Климат Калина", 20},            // ucHeater2110Kalina
    {SurveyRow::Climate, "Отопитель Приора", 21},         // ucHeaterPriora
    {SurveyRow::Climate, "Климат Panasonic", 22},         // ucClimatePanasonicPriora
    {SurveyRow::Climate, "Климат Halla", 23},             // ucClimateVisHallaPriora
    {SurveyRow::PowerSteering, "ЭМУР MANDO (Корея)", 25}, // ucEmurMando
    {SurveyRow::Abs, "ABS8.1", 35},          // ucAbs81 (36 ucAbs81Gaz for the GAZ variant, below)
    {SurveyRow::Abs, "ABS8.0", 37},          // ucAbs80
    {SurveyRow::Abs, "ABS5.3", 38},          // ucAbs53
    {SurveyRow::Abs, "ABS9.0", 39},          // ucAbs90
    {SurveyRow::Airbag, "Autoliv ACU3", 26}, // ucPbAcu3
}};

constexpr std::string_view kAbs81 = "ABS8.1";
constexpr int kAbs81Gaz = 36; // ucAbs81Gaz
constexpr int kEmur = 24;     // ucEmur

} // namespace

int SurveyCaptionCodes(SurveyRow row, const SurveyRowState& state)
{
    if (row == SurveyRow::Abs && state.caption == kAbs81 && state.absGazVariant)
        return kAbs81Gaz;
    const auto* it = std::find_if(kCaptionCodes.begin(), kCaptionCodes.end(), [&](const CaptionCode& c) {
        return c.row == row && c.caption == state.caption;
    });
    if (it != kCaptionCodes.end())
        return it->code;
    // Every power-steering unit but the Mando one opens the common window, whatever its caption.
    if (row == SurveyRow::PowerSteering && state.steeringTickShown)
        return kEmur;
    return 0;
}
