#pragma once

#include <cstdint>
#include <string_view>

// The main-window controls the vehicle survey writes, named as the window names them.

// Result and identification labels.
enum class SurveyLabel : uint8_t {
    Label9,  // vehicle
    Label11, // engine unit caption
    Label12, // engine serial number
    Label14, // engine software version
    Label16, // engine model
    Label17, // immobilizer caption
    Label18, // electropackage caption
    Label19, // climate caption
    Label20, // power-steering caption
    Label21, // ABS caption
    Label22, // airbag caption
    Label29, // immobilizer state
    Label30, // immobilizer / electropackage identifier
    Label31, // climate part number
    Label32, // power-steering part number
    Label33, // ABS part number
    Label34, // airbag part number
    Count
};

// Go-to buttons that open a unit.
enum class SurveyButton : uint8_t {
    SpeedButton7,  // engine
    SpeedButton8,  // electropackage
    SpeedButton9,  // climate
    SpeedButton10, // power steering
    SpeedButton11, // ABS
    SpeedButton12, // airbag
    SpeedButton13, // immobilizer
    Count
};

// What a go-to button offers: nothing yet, the unit's window, or nothing ever, since this program
// exchanges nothing with the unit the row names.
enum class SurveyArrow : uint8_t { Off, On, NoExchange };

// Tick (found) and cross (absent) images of the extra units.
enum class SurveyImage : uint8_t {
    YesIMMO,
    NoIMMO,
    YesEL,
    NoEL,
    YesSAUO,
    NoSAUO,
    YesEUR,
    NoEUR,
    YesABS,
    NoABS,
    YesPB,
    NoPB,
    Count
};

// The object names of the controls.
std::string_view controlName(SurveyLabel label);
std::string_view controlName(SurveyButton button);
std::string_view controlName(SurveyImage image);
