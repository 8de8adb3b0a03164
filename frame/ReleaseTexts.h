#pragma once

// What the engine window and every unit window say of an output's release the unit did not take.
namespace releasetexts {
// Not taken by the end of the diagnosis (the unit silent, the adapter gone): it goes out again at the unit's
// next start.
inline constexpr const char* kOutputMayBeOn =
    "Блок не подтвердил выключение ИМ: ИМ может оставаться включенным";
// At the program's end, while the release due to a unit goes out once more: the unit's name follows.
inline constexpr const char* kReleasingAtEnd = "Выключение ИМ перед выходом: ";
// Refused again and again: a box that stays until closed, the unit's reason on the next line.
inline constexpr const char* kReleaseRefusedCaption = "ОШИБКА";
inline constexpr const char* kReleaseRefused =
    "Блок отказывается выключить ИМ: ИМ может оставаться включенным";
} // namespace releasetexts
