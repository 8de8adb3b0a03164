/*
 * Translates survey control enumerators into the window's object names by using the enumerator's
 * value as an index into a parallel table. Table order must therefore follow the enum order in the
 * header.
 */
#include "catalogue/SurveyControls.h"

#include <array>

namespace {

// Sized by Count: a name too many fails to compile, but a missing one only leaves an empty name at
// the end.
constexpr std::array<std::string_view, size_t(SurveyLabel::Count)> labelNames{
    "Label9",  "Label11", "Label12", "Label14", "Label16", "Label17", "Label18", "Label19", "Label20",
    "Label21", "Label22", "Label29", "Label30", "Label31", "Label32", "Label33", "Label34"};

constexpr std::array<std::string_view, size_t(SurveyButton::Count)> buttonNames{
    "SpeedButton7",  "SpeedButton8",  "SpeedButton9", "SpeedButton10",
    "SpeedButton11", "SpeedButton12", "SpeedButton13"};

constexpr std::array<std::string_view, size_t(SurveyImage::Count)> imageNames{
    "YesIMMO", "NoIMMO", "YesEL",  "NoEL",  "YesSAUO", "NoSAUO",
    "YesEUR",  "NoEUR",  "YesABS", "NoABS", "YesPB",   "NoPB"};

} // namespace

std::string_view controlName(SurveyLabel label)
{
    // Passing Count makes at() throw std::out_of_range.
    return labelNames.at(size_t(label));
}

std::string_view controlName(SurveyButton button)
{
    return buttonNames.at(size_t(button));
}

std::string_view controlName(SurveyImage image)
{
    return imageNames.at(size_t(image));
}
