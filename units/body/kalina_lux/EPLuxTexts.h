/*
 * Holds the window's titles, row labels, list items and button captions as constant arrays, most
 * of which are tied by position to tables elsewhere. A label's index is the grid row that the
 * status tables fill, and a button caption's index plus one is the command code the thread acts
 * on. Inserting or reordering an entry therefore moves a label away from its value without a
 * compile error; only the number of indicator tests is checked at compile time, against the
 * thread's routines. The leading spaces are part of the texts.
 */
#pragma once

#include <array>

// Texts of the Kalina Lux electropackage window, exactly as the program shows them.
namespace epluxtexts {
inline constexpr const char* kCaption = " Диагностика электропакета КАЛИНА ЛЮКС";
// The index is the page number that the polling thread compares with to choose its requests.
inline constexpr std::array<const char*, 3> kPages = {"Параметры", "Конфигурация и ИМ", "Ошибки"};

// Page 0
inline constexpr const char* kGroupParameters = "  Параметры электропакета";
// Labels of StringGrid4's first rows; the others stay empty.
inline constexpr std::array<const char*, 3> kStringGrid4Rows = {
    " ПО контроллера электропакета",
    " ПО модуля двери водителя",
    " Достигнут порог перегрева моторедукторов дверей",
};

// Index 0 labels the value that apply() takes from Parametr1, index 1 the one from Parametr2.
inline constexpr std::array<const char*, 2> kParText = {
    "Напряжение питания, В", "Время до возврата моторедукторов в исх. состояние, сек."};
inline constexpr const char* kGroupSecurity = "  Параметры охранной системы";
// Two records share these rows. The status fills rows 0 to 2; the zones record fills rows 4 and 16
// with numbers and rows 6 to 15 from consecutive bits, so row 6 is byte 2 bit 4 and row 10 is byte
// 3 bit 0.
inline constexpr std::array<const char*, 18> kStringGrid5Rows = {
    " Система иммобилизации в ЭСУД активна",
    " Сигнализация снята с охраны",
    " Иммобилайзер снят с охраны",
    " Наличие дополнительного датчика",
    " Количество срабатываний сигнализации за последний цикл",
    " Количество срабатываний от дополнительного датчика",
    " Охранная зона: открывание багажника",
    " Охранная зона: открывание капота",
    " Охранная зона: открывание водительской двери",
    " Охранная зона: открывание пассажирской двери",
    " Охранная зона: открывание любой задней двери",
    " Охранная зона: нажатие кнопки блокировки на МДВ",
    " Охранная зона: поворот ключа в двери",
    " Охранная зона: включение зажигания",
    " Охранная зона: дополнительный датчик",
    " Охранная зона: Пропадание питания на БУ",
    " Время до возврата в режим охраны, сек.",
    " Включена тревога охранной сигнализации",
};

// Page 1
inline constexpr const char* kGroupActuators = "  Параметры ИМ электропакета";
// Rows 0 to 8 come from the inputs record and rows 9 to 16 from the status, so a row added near
// the top shifts both tables.
inline constexpr std::array<const char*, 17> kStringGrid2Rows = {
    " Состояние датчика багажника",
    " Состояние датчика капота",
    " Состояние датчика передней пассажирской двери",
    " Состояние датчиков задних дверей",
    " Сост. сигнала дополнительного датчика",
    " Состояние обогревателя заднего стекла",
    " Состояние зад. лев. ЭСП (клав. пас. дв.)",
    " Состояние зад. прав. ЭСП (клав. пас. дв.)",
    " Состояние перед. прав. ЭСП (клав. пас. дв.)",
    " Передняя левая дверь закрыта",
    " Замок двери водителя заблокирован",
    " Кнопка вкл. задних противотум. фонарей нажата",
    " Ближний свет включен",
    " Габаритные огни включены",
    " Огни заднего хода включены",
    " Передние противотуманные фары включены",
    " Зажигание включено",
};

inline constexpr const char* kGroupKeyFob = "  Состояние кнопок брелока";
// Rows 0 to 2 show bits 5 to 7 of the status's byte 3, row 3 shows bit 5 of byte 4.
inline constexpr std::array<const char*, 4> kStringGrid3Rows = {
    " Прием признака ПДУ: кнопка багажника",
    " Прием признака ПДУ: кнопка блокировки",
    " Прием признака ПДУ: кнопка разблокировки",
    " Прием признака ПДУ об удержании кнопки",
};

inline constexpr const char* kGroupControl = "  Управление ИМ";
// ComboBox6: the indicator tests.
inline constexpr std::array<const char*, 4> kIndicatorTests = {
    "Индикатор",
    "Задние противотуманные фары",
    "Плафон",
    "Зуммер",
};

// Runs the test chosen in ComboBox6: the third item has index 2, is sent as 3 and starts routine
// 0xA1.
inline constexpr const char* kButton13 = "Включить";
// Under this title, a key's row is also its flag's bit number: row 3 shows bit 3 and is written
// under identifier 0x31 + 3 = 0x34.
inline constexpr const char* kGroupConfiguration = "  Конфигурация электропакета";
// Keys of ValueListEditor1's rows.
inline constexpr std::array<const char*, 8> kConfigurationKeys = {
    " Режим разблокировки дверей",
    " ?",
    " Запрет звуков нажатия клавиш",
    " Запрет работы ЭСП «одним нажатием»",
    " Автозакрытие стеклоподъемников",
    " Авторазблокировка дверей при выкл. зажигания",
    " Доп. световой сигнал закр. посл. охр. зоны",
    " Тип звукового сигнала",
};

inline constexpr const char* kBitBtn1 = "Записать изменения в конфигурации блока";

// Page 2
inline constexpr const char* kGroupControllerErrors = "  Ошибки блока управления электропакетом";
inline constexpr const char* kGroupDoorErrors = " Ошибки модуля двери водителя";
inline constexpr const char* kGroupLinErrors = " Ошибки LIN-шины";
// Button1 to Button6.
inline constexpr std::array<const char*, 6> kButtons = {
    "Сброс ошибок ЭП",      "Сброс ошибок МДВ", "Сброс всех ошибок", "Очистка буфера радиоканала",
    "Сброс контроллера ЭП", "Сброс МДВ",
};

} // namespace epluxtexts
