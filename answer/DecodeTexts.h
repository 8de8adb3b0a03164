/*
 * Holds the Russian display texts as shared constants, so that the code showing a text and the
 * code comparing it use the same bytes. They are plain char pointers: == between two of them
 * compares addresses, so compare the contents through std::string or std::string_view.
 */
#pragma once

// Texts the engine answer thread shows or compares, exactly as the program writes them.
namespace decodetexts {
inline constexpr const char* kCommandFailed = "Команда не выполнена";
inline constexpr const char* kResetFailed = "Ошибка выполнения сброса";
inline constexpr const char* kRecorderOn = "Регистратор активирован";
inline constexpr const char* kRecorderOff = "Регистратор деактивирован";
inline constexpr const char* kLaunchCurveWritten = "Пусковая характеристика записана";
inline constexpr const char* kResetDone = "Сброс выполнен";
inline constexpr const char* kSwitchedOn = "Включено";
inline constexpr const char* kSwitchedOff = "Выключено";
// The unit texts carry their own leading space, so they can be joined directly to a number.
inline constexpr const char* kSteps = " шагов";
inline constexpr const char* kPercent = " %";
inline constexpr const char* kMilliseconds = " мс";
inline constexpr const char* kRpm = " об/мин";
// Two leading spaces, unlike kRpm: the two are not interchangeable in a comparison.
inline constexpr const char* kRpmWide = "  об/мин";
inline constexpr const char* kCrankDegrees = " °ПКВ";
inline constexpr const char* kYes = "да";
inline constexpr const char* kNo = "нет";
inline constexpr const char* kPresent = "есть";
inline constexpr const char* kOn = "вкл.";
inline constexpr const char* kOff = "выкл.";
inline constexpr const char* kStop = "стоп";
inline constexpr const char* kMain = "Осн.";
inline constexpr const char* kAlternate = "Альт.";
inline constexpr const char* kMainFull = "Основной";
inline constexpr const char* kAlternateFull = "Альтернативный";
inline constexpr const char* kEuropeShort = "EUR";
inline constexpr const char* kRussiaShort = "RUS";
} // namespace decodetexts
