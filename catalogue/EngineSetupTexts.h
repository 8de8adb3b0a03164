/*
 * Holds the fixed texts that the set-up copies into captions, headings and grid columns. The order
 * of a row table is the order of the grid's rows, because writeGridRows copies it from top to
 * bottom and the value cells are matched by index. Some grids are put together from several of
 * these tables, so adding or moving a row here also shifts the positions that EngineSetup.cpp
 * inserts at. The views point at string literals, which live for the whole run, so the state can
 * keep them without copying the text.
 */
#pragma once

#include <string_view>

// Captions and row texts the engine set-up writes, exactly as the window shows them.
namespace setuptexts {
// Used for every code except the M74 on CAN and the M75, which take kPassportRowsB.
inline constexpr std::string_view kPassportRowsA[] = {
    " Модель автомобиля",
    " Заводской номер блока управления",
    " Код ЭБУ по обозначению поставщика",
    " Код программного обеспечения",
    " Наименование системы или двигателя",
    " Код для запасных частей",
    " Дата подготовки прошивки ПЗУ",
    " Идентификатор ПЗУ блока управления",
};
// Must keep as many rows as kPassportRowsA, now eight, because the set-up picks between the two in
// one expression.
inline constexpr std::string_view kPassportRowsB[] = {
    " Идентификационный номер автомобиля",
    " Номер по каталогу автопроизводителя",
    " Код ЭБУ по обозначению поставщика",
    " Код программы ЭБУ поставщика",
    " Система или тип двигателя",
    " Код мастерской или номер тестера",
    " Дата программирования или производства ЭБУ",
    " Идентификатор ЭБУ",
};
// The length of this table also sets the row count of the value grid, including for units that do
// not show it.
inline constexpr std::string_view kVehiclePassportRows[] = {
    " Серийный номер кузова",
    " Серийный номер двигателя",
    " Дата изготовления автомобиля",
};
// Shares one label with kConfigurationHeading: the M74 on CAN and the M75 show this text, the
// January family the other.
inline constexpr std::string_view kImmobilizerHeading = " Данные программы и статус алгоритма иммобилизации";
// clang-format off
inline constexpr std::string_view kImmobilizerRows[] = {
    " Контрольная сумма ПЗУ",
    " Пароль иммобилизатора",
    " ЭБУ обучен",
    " ЭБУ заблокирован",
    " Обход иммобилизатора разрешен",
    " Пароль обхода запрограммирован",
    " Ошибка связи с иммо",
    " Быстрый старт разрешен",
};
// clang-format on
inline constexpr std::string_view kAbsEspRow = " Наличие ABS/ESP";
inline constexpr std::string_view kConfigurationHeading = " Комплектация";
// Twelve rows, indexes 0 to 11. The set-up adds one row without a caption at the very end, so the
// grid has 13 rows for codes 1, 7 and 11.
inline constexpr std::string_view kConfigurationRows[] = {
    " Наличие датчика кислорода",
    " Наличие адсорбера",
    " Наличие клапана рециркуляции",
    " Наличие датчика детонации",
    " Наличие датчика температуры воздуха",
    " Наличие датчика фаз (датчика положения РВ)",
    " Наличие потенциометра корректировки СО",
    " Разрешение адаптации нуля дросселя",
    " Разрешение асинхронной подачи топлива при пуске",
    " Разрешение постоянного хранения ошибок",
    " Комплектация датчиком скорости автомобиля",
    " Разрешение одновременного впрыска",
};
// Follows directly on kConfigurationRows for codes 2, 8, 9 and 12, taking indexes 12 to 14 and
// pushing the blank row to 15.
inline constexpr std::string_view kConfigurationRowsE2[] = {
    " Запрещение отсечки топлива",
    " Разрешение адаптации установки ХХ",
    " Разрешение асинхронного впрыска при ускорении",
};
inline constexpr std::string_view kServicePageCaption = "Сервисные записи";
// Lacks the row shown at index 8, which is one of the two texts below. The start attempts, entry 8
// here, therefore appear as row 9 of the grid. Adding or removing an entry before that point would
// put the inserted row in the wrong place.
inline constexpr std::string_view kServiceRecordRows[] = {
    " Идентификационный номер атомобиля (VIN)",
    " Дата изготовления автомобиля",
    " Код для запасных частей",
    " Серийный номер двигателя",
    " Суммарный пробег автомобиля, км",
    " Суммарный расход топлива, л",
    " Суммарное время работы двигателя",
    " Время работы двиг. при температуре ОЖ выше пороговой",
    " Количество попыток пусков двигателя",
    " Количество удачных запусков двигателя",
    " Суммарное время работы двиг. с превыш. макс. оборотов",
    " Время превышения скорости при обкатке 1",
    " Время превышения скорости при обкатке 2",
    " Время работы без датчика скорости",
    " Число отключений клеммы 30 (питание контроллера)",
    " Время работы с пропусками зажигания",
    " Время работы без датчика детонации",
    " Время работы без датчика кислорода",
    " Время работы с включенной лампой MIL",
    " Изменение сервисных записей",
};
inline constexpr std::string_view kServiceRow8Ignition = " Время работы двиг. на заниженных углах зажигания";
inline constexpr std::string_view kServiceRow8Knock = " Время работы с детонационным УОЗ";
inline constexpr std::string_view kExtraPageCaption = "Доп. параметры";
inline constexpr std::string_view kMisfireHeading = " Пропуски воспламенения";
inline constexpr std::string_view kKnockHeading = " Параметры детонации";
// The two adjacent literals join into one text, and the space that ends the first keeps "KL-line"
// apart from the next word.
inline constexpr std::string_view kIdentWriteNote =
    "ВНИМАНИЕ!\r\nЗапись идентификационных данных следует проводить\r\nс использованием KL-line "
    "адаптера.\r\nИспользуя адаптер ELM327 провести данную процедуру\r\nневозможно. ";
inline constexpr std::string_view kResetAbsEsp = "Сброс самоопр. ABS/ESP";
// Caption of Button4 for the two Mikas 10.3 codes; the other engine codes get kResetWithInit.
inline constexpr std::string_view kResetAdaptation = "Сброс адапт. информации";
inline constexpr std::string_view kResetWithInit = "Сброс ЭБУ с инициализацией";
} // namespace setuptexts
