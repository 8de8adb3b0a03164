/*
 * Fixed texts for the survey, kept as views of string literals, so they stay valid for the whole
 * run and need no owner. One step often has several wordings: a progress line, a log heading and a
 * short result text. They are separate constants because they differ in more than line breaks.
 * inline gives the program one copy of each, however many sources include the header.
 */
#pragma once

#include <string_view>

// Texts of the vehicle survey: status panel 1, the result rows and the survey log (define.log).
namespace SurveyTexts {
// This text and the next carry no line break, unlike the log headings further down.
inline constexpr std::string_view kLogOpenFailed = "Ошибка открытия файла";
inline constexpr std::string_view kLogOpened = "Файл открыт успешно";
// The progress texts from here to the airbag ones begin with a space, which is part of the text; a
// comparison with a shown text must include it.
inline constexpr std::string_view kConnectingEngine = " Соединение с ЭБУ ...";
inline constexpr std::string_view kEngineFound = " ЭБУ найден. Читаются идентификаторы ...";
// Log headings end in a space and two newlines: the first ends the line, the second leaves an
// empty one after it.
inline constexpr std::string_view kLogEngine = "Блок управления двигателем \n\n";
inline constexpr std::string_view kEngineAbsent = "Не удалось соединиться с ЭБУ";
inline constexpr std::string_view kLogEngineAbsent = "Не удалось соединиться с ЭБУ \n\n";
// CAN identifiers as hex text. The answer identifier is the request identifier plus 8: 7E0 is
// answered on 7E8, and further down 7E3 on 7EB and 7E5 on 7ED. Change both of a pair together.
inline constexpr std::string_view kCanEngineHeader = "7E0";
inline constexpr std::string_view kCanEngineFilter = "7E8";
inline constexpr std::string_view kSearchImmo = " Поиск АПС ...";
inline constexpr std::string_view kImmoFound = " АПС найден.  Читаются идентификаторы ...";
inline constexpr std::string_view kAps61Prefix = "M62R1";
inline constexpr std::string_view kLogAps61 = "АПС6.1 \n\n";
// The same words as the log heading without its tail. In UTF-8 this is 9 bytes for 6 characters,
// as size() counts bytes and a Cyrillic letter takes two.
inline constexpr std::string_view kAps61 = "АПС6.1";
inline constexpr std::string_view kLogAps6 = "АПС6(4) \n\n";
inline constexpr std::string_view kAps6 = "АПС6(4)";
// Names no unit, so the wording fits any result row.
inline constexpr std::string_view kAbsent = "Отсутствует";
inline constexpr std::string_view kLogImmoAbsent = "АПС не найден \n\n";
inline constexpr std::string_view kSearchElectro = " Поиск электропакета ...";
inline constexpr std::string_view kElectroFound = " Электропакет найден.  Читаются идентификаторы ...";
inline constexpr std::string_view kLogPriora = "Электропакет ПРИОРА \n\n";
// Latin letters here, Cyrillic in the log heading above, so neither text can be derived from the
// other.
inline constexpr std::string_view kPriora = "PRIORA";
inline constexpr std::string_view kApsPriora = "АПС PRIORA";
inline constexpr std::string_view kLogKalinaNorma = "Электропакет Калина НОРМА \n\n";
inline constexpr std::string_view kKalinaNorma = "Калина НОРМА";
inline constexpr std::string_view kLogKalinaLux = "Электропакет Калина ЛЮКС \n\n";
inline constexpr std::string_view kKalinaLux = "Калина ЛЮКС";
inline constexpr std::string_view kLogElectroAbsent = "Электропакет не найден \n\n";
inline constexpr std::string_view kSearchClimate = " Поиск САУО/САУКУ ...";
inline constexpr std::string_view kClimateFound = " САУО/САУКУ найден. Читаются идентификаторы ...";
inline constexpr std::string_view kLogClimate = "САУО/САУКУ \n\n";
inline constexpr std::string_view kLogClimateAbsent = "САУО/САУКУ не найден \n\n";
inline constexpr std::string_view kSearchSteering = " Поиск усилителя руля ...";
inline constexpr std::string_view kSteeringFound = " Усилитель руля найден. Читаются идентификаторы ...";
inline constexpr std::string_view kLogSteering = "ЭМУР \n\n";
inline constexpr std::string_view kLogSteeringAbsent = "ЭМУР не найден \n\n";
inline constexpr std::string_view kSearchAbs = " Поиск ABS ...";
inline constexpr std::string_view kAbsFound = " ABS найдена. Читаются идентификаторы ...";
inline constexpr std::string_view kLogAbs = "ABS \n\n";
inline constexpr std::string_view kCanAbsHeader = "7E3";
inline constexpr std::string_view kCanAbsFilter = "7EB";
// Cyrillic letters, where kAbsFound has Latin ones: a search for one spelling doesn't find the
// other.
inline constexpr std::string_view kCanAbsFound = " АБС найдена. Читаются идентификаторы ...";
inline constexpr std::string_view kLogAbsAbsent = "ABS не найдена \n\n";
inline constexpr std::string_view kSearchAirbag = " Поиск подушек безопасности ...";
inline constexpr std::string_view kAirbagFound = " Блок ПБ найден. Читаются идентификаторы ...";
inline constexpr std::string_view kLogAirbag = "Подушки безопасности \n\n";
inline constexpr std::string_view kCanAirbagHeader = "7E5";
inline constexpr std::string_view kCanAirbagFilter = "7ED";
inline constexpr std::string_view kCanAirbagFound = " ПБ найдены. Читаются идентификаторы ...";
inline constexpr std::string_view kLogAirbagAbsent = "Блок подушек безопасности не найден \n\n";
inline constexpr std::string_view kSearchingAdapter = "Поиск адаптера";
} // namespace SurveyTexts
