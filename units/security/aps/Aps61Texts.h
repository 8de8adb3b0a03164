#pragma once

#include <array>

// Texts of the APS-6.1 immobilizer window, exactly as the program shows and logs them.
namespace aps61texts {

inline constexpr const char* kCaption = " Диагностика АПС 6.1";
inline constexpr const char* kLogConnected = "\nИнициализация АПС61 завершилась удачно\n\n";
inline constexpr const char* kGroupErrors = " Ошибки";

// The black keys as the immobilizer holds them (rows 8 and 9) and as the driver's door module does
// (rows 10 to 13).
// clang-format off
inline constexpr std::array<const char*, 6> kKeyRows = {
    " Идентификатор обученного черного ключа 3",
    " Идентификатор обученного черного ключа 4",
    " Идентификатор обученного черного ключа 1 в МДВ",
    " Идентификатор обученного черного ключа 2 в МДВ",
    " Идентификатор обученного черного ключа 3 в МДВ",
    " Идентификатор обученного черного ключа 4 в МДВ",
};
// clang-format on

} // namespace aps61texts
