#pragma once

#include <array>

// Texts of the climate window and its answers, exactly as the program shows them.
namespace climatetexts {
inline constexpr const char* kFormCaption = " САУО/САУКУ";
inline constexpr std::array<const char*, 2> kPages = {"Параметры", "Ошибки"};
inline constexpr const char* kNoValue = "---";
inline constexpr const char* kGroupParameters = "  Параметры САУО/САУКУ";
inline constexpr const char* kGroupPassport = "  Паспорт блока управления";
inline constexpr std::array<const char*, 7> kPassportRows = {
    " Разработчик контроллера",
    " Изготовитель контроллера",
    " Тип контроллера",
    " Дата разработки ПО",
    " Версия ПО",
    " Контрольная сумма ПО",
    " Заводской номер ЭБУ",
};
inline constexpr const char* kGroupActuators = "  Управление ИМ";
inline constexpr const char* kSwitchOff = "Выкл.";
inline constexpr const char* kSwitchOn = "Вкл.";
inline constexpr const char* kStop = "Стоп";
inline constexpr const char* kValueEntry = "Ввод значения";
inline constexpr const char* kGroupCalibration = "  Калибровка";
inline constexpr const char* kRead = "Считать";
inline constexpr const char* kWrite = "Записать";
inline constexpr const char* kCalibrationNote =
    "Калибровка возможна только для блоков разработанных после апреля 2006г.";
inline constexpr const char* kClearCodes = "Сброс ошибок";
inline constexpr const char* kResetUnit = "Сброс контроллера";
inline constexpr const char* kAirMixUp = "ММР+";
inline constexpr const char* kAirMixDown = "ММР-";
inline constexpr const char* kDistributionUp = "МВР+";
inline constexpr const char* kDistributionDown = "МВР-";
inline constexpr const char* kFanOff = "Off";
inline constexpr const char* kFanAuto = "Auto";
inline constexpr const char* kRangeError =
    " Введенное значение выходит \n за допустимый диапазон значений \n";
inline constexpr const char* kNotANumber = " Введенное значение не является числом \n";
inline constexpr const char* kCalibrationFailed = "Калибровку произвести не удалось";
inline constexpr const char* kCalibrationDone = "Калибровка завершена";
// "Записать" before this run has read the unit: nothing was sent, the unit is not to blame.
inline constexpr const char* kCalibrationNotRead = "Сначала считайте калибровку из блока";
inline constexpr const char* kAirMixPlus = "+ММР";
inline constexpr const char* kAirMixMinus = "-ММР";
inline constexpr const char* kDistributionPlus = "+МВР";
inline constexpr const char* kDistributionMinus = "-МВР";
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
inline constexpr const char* kUnknownMaker = "Неизвестен";
} // namespace climatetexts
