/*
 * Holds the fixed captions of the window, which PBFormUi puts on its controls, and the placeholder
 * the decoder uses for slots without data. The row arrays also set the number of rows in their
 * grids. Their order is tied to the slot lists in Acu3Slots.h, so a caption can't be moved, added
 * or removed without changing the matching slot as well.
 */
#pragma once

#include <array>

// Texts of the Autoliv ACU3 airbag window's layout, exactly as the program shows them.
namespace pbformtexts {
inline constexpr const char* kCaption = " Диагностика подушек безопасности Autoliv ACU3";
// In the order PBFormUi fills the pages: status is page 0, trouble codes page 1, passport page 2.
inline constexpr std::array<const char*, 3> kPages = {
    "Параметры",
    "Ошибки",
    "Паспорт",
};
// Also passed to FieldTable::read by the decoder, so it appears as a value in the slots and not
// only in the layout.
inline constexpr const char* kNoValue = "---";
// Row i belongs to entry i of Acu3StatusRowSlots, not to slot i: slot 3 is skipped, so row 3 shows
// slot 4, and the last two rows show slots 22 and 28.
inline constexpr std::array<const char*, 17> kStringGrid4Rows = {
    " Количество постоянных ошибок",
    " Количество временных ошибок",
    " Включение сигнала диагностики после удара",
    " Конфигурация БУ",
    " Сигнал диагностики",
    " Количество ударов",
    " Запуск всех запалов",
    " Запуск РБ пассажира",
    " Запуск РБ водителя",
    " Запуск ПБ водителя",
    " Запуск ПБ пассажира",
    " Диагностика",
    " Подтверждение удара",
    " Отсутствие страхующей функции",
    " Количество перезагрузок счетчиков неисправностей",
    " Текущее состояние ПБ пассажира",
    " Конфигурация ключа зажигания",
};
// Row i shows slot 29 + i, for example row 9, the vehicle type, shows slot 38. Rows 0 to 12 come
// from the 61 80 answer and rows 13 to 18 from 61 C1.
inline constexpr std::array<const char*, 19> kStringGrid2Rows = {
    " Обозначение БУ (VIN)",
    " Номер поставщика",
    " Код поставщика",
    " Номер аппаратного обеспечения",
    " Индекс PCBA",
    " Версия программного обеспечения",
    " Номер индекса",
    " Номер версии",
    " Номер калибровки перед производством",
    " Тип автомобиля",
    " Имеющиеся входы/выходы",
    " Версия аппаратного обеспечения БУ",
    " Интегрированная страхующая функция",
    " Дата изготовления",
    " Индивидуальный номер",
    " Контрольная сумма ROM",
    " Полная КС защищенной зоны EEPROM",
    " КС защ. зоны EEPROM c параметрами столкновения",
    " Номер версии EEPROM",
};
// Slots 48 to 50 in order, each filled by an answer of its own: 61 B0, 61 C0 and 61 81.
inline constexpr std::array<const char*, 3> kStringGrid3Rows = {
    " Дата производства (дд, мм, гг)",
    " Дата послепродажного обслуживания (дд, мм, гг)",
    " Идентификационный номер автомобиля (VIN)",
};
// Paired with Acu3ResistanceSlots, whose order differs from that of the answer: the first caption
// takes slot 24 and the third slot 23.
inline constexpr std::array<const char*, 4> kParText = {
    "Сопротивление РБ водителя, Ом",
    "Сопротивление ПБ водителя, Ом",
    "Сопротивление РБ пассажира, Ом",
    "Сопротивление ПБ пассажира, Ом",
};
inline constexpr const char* kGroupParameters = "  Параметры СНПБ";
inline constexpr const char* kGroupConfiguration = "  Конфигурация системы";
inline constexpr const char* kGroupControl = "  Управление СНПБ";
inline constexpr const char* kGroupErrors = "  Ошибки блока управления ПБ";
inline constexpr const char* kGroupPassport = "  Паспорт блока управления";
inline constexpr const char* kGroupVehicle = "  Данные автомобиля";
inline constexpr const char* kGroupWrite = "  Запись идентификаторов автомобиля";
// The label numbers do not follow the order on the page: 5 is the driver belt and 4 the passenger
// airbag.
inline constexpr const char* kLabel3 = "Подушка безопасности водителя";
inline constexpr const char* kLabel5 = "Ремень безопасности водителя";
inline constexpr const char* kLabel4 = "Подушка безопасности пассажира";
inline constexpr const char* kLabel6 = "Ремень безопасности пассажира";
inline constexpr const char* kLabel7 = "Система заблокирована\r\n(СНПБ полностью выключена) ";
inline constexpr const char* kLabel8 = "ПБ пассажира отключена";
inline constexpr const char* kLabel1 = "Внимание!";
inline constexpr const char* kLabel2 =
    "Отключение подушек безопасности снижает Вашу безопасность при столкновении. \r\nЭту процедуру Вы "
    "выполняете на свой страх и риск. \r\nРазработчики программы не несут ответственности за возможные "
    "последствия.";
inline constexpr const char* kStaticText4 = "Блокировка СНПБ";
// Shared by the lock row and the passenger row, with opposite effects: switching the lock off
// enables the system, while switching the passenger airbag off disables it.
inline constexpr const char* kSwitchOff = "Выключить";
inline constexpr const char* kSwitchOn = "Включить";
inline constexpr const char* kStaticText3 = "ПБ пассажира";
inline constexpr const char* kButton1 = "Сброс ошибок";
inline constexpr const char* kButton2 = "Сброс контроллера";
inline constexpr const char* kLabel9 = "Идент. номер автомобиля (VIN):";
inline constexpr const char* kLabel10 = "Дата производства (день, месяц, год):";
inline constexpr const char* kLabel11 = "Дата послепродажного обслуживания:";
inline constexpr const char* kButton7 = "Записать";
inline constexpr const char* kLabel14 =
    "ВНИМАНИЕ!\r\nЗапись идентификационных данных следует проводить используя KL-line адаптер.\r\nПри "
    "использовании адаптера ELM327 процедура может завершиться ошибкой. ";
} // namespace pbformtexts
