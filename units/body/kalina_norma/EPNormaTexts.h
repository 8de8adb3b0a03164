/*
 * Holds the captions, row labels and messages that the form setup, the window and its polling
 * thread share. The order inside the arrays matters: each row-label table runs parallel to an
 * entry table in EPNormaEntries.h, and its length also sets the height of its grid. Moving, adding
 * or removing a label therefore needs the same change in the entry table, or values appear beside
 * the wrong text.
 */
#pragma once

#include <array>

// Texts of the Kalina Norma electropackage window, exactly as the program shows them.
namespace epnormatexts {
inline constexpr const char* kCaption = " Диагностика электрпакета KALINA NORMA";
// The position is the page number that the thread and SyncShowParameters test: 0 for parameters, 1
// for errors.
inline constexpr std::array<const char*, 2> kPages = {"Параметры", "Ошибки"};
// Stands for a value not read, both in a cleared window and for the entries of a record cut short.
inline constexpr const char* kNoValue = "---";

// Page 0
inline constexpr const char* kGroupParameters = "  Параметры электропакета";
// Row 0 takes entry 41, the identification text; rows 1 to 7 take entries 6 to 12. Voltages are
// the byte times 0.08, so 150 shows as 12.0, and currents the byte times 0.1, so 25 shows as 2.5.
inline constexpr std::array<const char*, 8> kStringGrid4Rows = {
    " Идентификатор ПЗУ",
    " Счетчик ошибок записи в EEPROM",
    " Счетчик блок/разблок. при перегретых моторедукторах",
    " Счетчик сигналов от ПДУ с рассинхронизир. счетчиком",
    " Ток через моторедукторы при последнем их срабат., А",
    " Напряжение при последнем срабат., моторедукторов, В",
    " Ток через лампы поворотов при последнем срабат., А",
    " Напр. на лампах поворотов при последнем срабат., В",
};
// Captions of the read-outs Parametr1 to Parametr4.
inline constexpr std::array<const char*, 4> kParText = {
    "Напряжение питания блока, В",
    "Ток через моторедукторы, А",
    "Степень нагрева моторедукторов",
    "Время, оставшееся до окончания задержки на успокоение",
};
// The rows of this group come from two answers: 0 to 5 from 61 30, 6 to 15 from 61 35. Rows 7 to
// 14 are bits 0 to 7 of one byte, so their order is the bit order.
inline constexpr const char* kGroupSecurity = "  Параметры охранной системы";
// Rows 0 and 5 carry the same label.
inline constexpr std::array<const char*, 16> kStringGrid5Rows = {
    " Режим охранной сигнализации",
    " Автономная охранная сирена",
    " Режим разблокировки дверей по выключению зажигания",
    " Режим возврата в заблокированное состояние",
    " Режим без охранной сигнализации",
    " Режим охранной сигнализации",
    " Кол-во срабатываний сигнализации за последний цикл",
    " Охранная зона: открывание капота",
    " Охранная зона: открывание багажника",
    " Охранная зона: открывание пассажирской двери",
    " Охранная зона: открывание водительской двери",
    " Охранная зона: поворот ключа в двери",
    " Охранная зона: включение зажигания",
    " Охранная зона: дополнительный датчик",
    " Охранная зона: пропадание питания на БУ",
    " Оставшееся кол-во сраб. сигнал. от доп. датчика",
};
inline constexpr const char* kGroupOutputs = "  Состояние ИМ электропакета";
// Rows 0 to 10 take entries 25 to 35 of the 71 10 answer; rows 3 to 7 read closed or open, the
// others on or off.
inline constexpr std::array<const char*, 11> kStringGrid2Rows = {
    " Состояние выключателя зажигания (кл. 15)",
    " Состояние кнопки блокировки",
    " Состояние кнопки разблокировки",
    " Признак датчика открытой двери водителя",
    " Признак датчика открытой задней двери",
    " Признак датчика открытой двери переднего пассажира",
    " Признак датчика открытого багажника",
    " Признак датчика открытого капота",
    " Признак датчика блокировки двери водителя",
    " Состояние звукового сигнала",
    " Состояние кнопки обогрева заднего стекла",
};
inline constexpr const char* kGroupConfiguration = "  Конфигурация электропакета";
// The configuration items of ComboBox6, in the order of their command values 1 to 3.
inline constexpr std::array<const char*, 3> kConfigurationItems = {"Сирена", "Разблокировка дверей",
                                                                   "Возврат в заблокированное соотояние"};
// The ampersand marks the Alt shortcut letter. Both words begin with the same letter, so the
// second button uses its next one to keep the shortcuts distinct.
inline constexpr const char* kButton14 = "&Включить";
inline constexpr const char* kButton13 = "В&ыключить";

// Page 1
inline constexpr const char* kGroupErrors = "  Ошибки блока управления электропакетом";
inline constexpr const char* kButton1 = "Сброс ошибок";
inline constexpr const char* kButton2 = "Очистка буфера радиоканала";
inline constexpr const char* kGroupRadio = "  Буфер радиоканала";
// Bits 5, 6 and 7 of one byte in the 71 11 answer, in this order.
inline constexpr std::array<const char*, 3> kStringGrid3Rows = {
    " Нажата кнопка разблокировки задней двери ПДУ",
    " Нажата кнопка блокировки ПДУ",
    " Нажата кнопка разблокировки ПДУ",
};

// Messages
inline constexpr const char* kWriteDone = "Запись произведена успешно";
// Shown when the unit does not acknowledge the write, and also registered as the failure text of
// both switch requests.
inline constexpr const char* kWriteFailed = "Конфигурацию не удалось записать";
} // namespace epnormatexts
