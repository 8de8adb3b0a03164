#pragma once

#include "catalogue/EngineProfile.h"

#include <string_view>

// The built-in profile of the automatic gearbox window: its 56 parameters in slot order, the nine list and
// graph sets, the window's names and the rows of its identification grid.
namespace gearboxprofile {

constexpr int kParamCount = 56;
constexpr int kSetCount = 9;
constexpr int kAxisY = 3; // ComboBox2 default item
constexpr int kAxisX = 8; // ComboBox3 default item

inline constexpr std::string_view kCaption = " Диагностика АКПП Jatco";
inline constexpr std::string_view kIniFile = "INI/jatco.ini";
inline constexpr std::string_view kIdentRows[] = {
    " Идентификатор ЭБУ",
    " Идентификатор калибровки клапана управления",
    " Идентификатор калибровки устройства",
};

extern const ProfileParam kParams[kParamCount];
extern const SetList kSets[kSetCount];

} // namespace gearboxprofile
