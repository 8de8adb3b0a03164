/*
 * Holds the wording of the reports, some of it complete and some in pieces that SearchReport
 * joins. The pieces carry their own leading blanks and line breaks, so a change to these shifts
 * the layout of each report that uses them.
 */
#pragma once

#include <string_view>

// Texts of the port search's reports and of the wake-up tuning.
namespace SearchTexts {
inline constexpr std::string_view kInfoCaption = "ИНФОРМАЦИЯ";
inline constexpr std::string_view kFound = " Обнаружен адаптер, \n";
// Ends in "COM" so that the number follows directly: port 7 gives "COM7".
inline constexpr std::string_view kConnectedTo = " подключенный к COM";
inline constexpr std::string_view kFoundElm = " Обнаружен адаптер ELM, \n";
inline constexpr std::string_view kNotFound = " Не удалось найти адаптер \n \n";
inline constexpr std::string_view kNoPower1 = " Возможно он не подключен к диагностической \n";
inline constexpr std::string_view kNoPower2 = " линии автомобиля (нет питания адаптера) \n\n";
inline constexpr std::string_view kFreePorts = " В системе обнаружены свободные порты \n";
inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kUndetermined = " Определить адаптер не удалось \n \n";
inline constexpr std::string_view kNoIgnition = " Возможно не было включено зажигание \n\n";
// Used where no free ports are listed; kFreeThenOn says the same but first ends the line of the
// free-port list.
inline constexpr std::string_view kOn = " На ";
inline constexpr std::string_view kDeviceFound = "обнаружено устройство, \n";
inline constexpr std::string_view kMaybeAdapter = " которое может быть адаптером \n";
inline constexpr std::string_view kFreeThenOn = " \n На ";
inline constexpr std::string_view kNothing = " Адаптер не обнаружен\n Cвободные порты не обнаружены";
inline constexpr std::string_view kTuningCaption = "ВНИМАНИЕ!";
inline constexpr std::string_view kTuningFailed =
    " Программе не удалось соединиться с ЭБУ, \n или процесс настройки был прерван \n Параметры "
    "инициализации оставлены по умолчанию ";
} // namespace SearchTexts
