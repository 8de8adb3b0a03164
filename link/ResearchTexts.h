/*
 * Supplies the window's Russian wording as views of string literals, which live as long as the
 * program, so they can be returned or kept without copying. ResearchInput takes the refusals and
 * the heads of the frame lines from here, ResearchThread the progress and result lines.
 */
#pragma once

#include <string_view>

// Texts of the protocol research window: its controls, its log pane lines and its refusals.
namespace ResearchTexts {
inline constexpr std::string_view kCaption = " Исследование протокола KWP2000";
inline constexpr std::string_view kAddressLabel = "Адрес устройства";
inline constexpr std::string_view kRequestLabel = "Запрос";
inline constexpr std::string_view kStepLabel = "Автомат.  перебор";
inline constexpr std::string_view kStepLabelTail = "байта запроса";
inline constexpr std::string_view kInitLabel = "Инициализация устройства";
inline constexpr std::string_view kLoopLabel = "Зациклить передачу запроса";
inline constexpr std::string_view kStartButton = "Начать процесс";
inline constexpr std::string_view kScanButton = "Сканирование адресов";
inline constexpr std::string_view kStopButton = "Прервать";
// The frame's bytes are appended directly, so the trailing space is part of the text.
inline constexpr std::string_view kRequestLine = "Запрос : ";
inline constexpr std::string_view kAnswerLine = "Ответ   : ";
// Shown in place of the answer when a unit refuses a request with the code InvalidFormat.
inline constexpr std::string_view kBadArguments = "Неверные аргументы сообщения";
inline constexpr std::string_view kScanTitle = "Сканирование адресного пространства";
inline constexpr std::string_view kScanNote = "(сканирование ВСЕХ адресов занимает около 30 мин)";
// States the two conditions readAddress() checks and must change with them.
inline constexpr std::string_view kBadAddress =
    " Введите адрес устройства:\n - адрес не должен быть нулевым\n - адрес должен иметь вид 'XX'";
inline constexpr std::string_view kErrorCaption = "ОШИБКА";
// Logged for single and looped requests; a stepped run passes over silence.
inline constexpr std::string_view kNoAnswer = "Нет ответа (неправильная команда)";
inline constexpr std::string_view kProcessDone = "Процесс закончен";
inline constexpr std::string_view kScanning = "Сканируется адрес: ";
inline constexpr std::string_view kUnitFound = "Обнаружено устройство по адресу: ";
inline constexpr std::string_view kScanDone = "Сканирование адресного пространства завершено";
inline constexpr std::string_view kKLineOnly = " Окно исследования работает только с адаптером K-Line";
// The check uses TCOMPortFunc::BodySize, so the number written here must follow that constant; the
// same holds for kBadStep.
inline constexpr std::string_view kRequestTooLong = " Запрос не должен быть длиннее 25 байт";
inline constexpr std::string_view kBadStep = " Позиция перебора должна быть от 1 до 25";
} // namespace ResearchTexts
