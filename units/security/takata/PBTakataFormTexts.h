/*
 * Holds the fixed Russian texts of the Takata window as compile-time constants: title, page names,
 * captions and buttons. The layout and window code pick array entries by index, so the order of
 * entries decides where a text appears.
 */
#pragma once

#include <array>

// Texts of the Takata airbag window's layout, exactly as the program shows them.
namespace pbtakatatexts {
inline constexpr const char* kCaption = "Диагностика подушек безопасности TAKATA";
// The order matches the layout code: page 0 takes the passport, read-outs and switches, page 1 the
// trouble codes.
inline constexpr std::array<const char*, 2> kPages = {
    "Параметры",
    "Ошибки",
};
// clang-format off
inline constexpr std::array<const char*, 6> kParText = {
    "Сопротивление ПБ водителя, Ом",
    "Сопротивление ПБ пассажира, Ом",
    "Сопротивление РБ водителя, Ом",
    "Сопротивление PБ пассажира, Ом",
    "Сопротивл. боковой ПБ водителя, Ом",
    "Сопротивл. боковой ПБ пассажира, Ом",
};
// clang-format on
inline constexpr const char* kStaticText12 = "Режим работы ЭБУ";
inline constexpr const char* kStaticText13 = "Пряжка ремня водителя";
// The two leading spaces are part of the text. The titles of the mode and buckle groups have none.
inline constexpr const char* kStaticText10 = "  Паспорт блока управления ПБ";
// Entry r is the caption of passport row r, and the array's size sets the number of rows in the
// grid. A text added here needs the array size raised too.
inline constexpr std::array<const char*, 9> kStringGrid2Rows = {
    " Идентификационный номер автомобиля",
    " Номер детали по каталогу автопроизводителя",
    " Код ЭБУ поставщика",
    " Дата производства ЭБУ",
    " Серийный номер ЭБУ",
    " Номер датчика бокового удара пассажира",
    " Серийный номер сателлита пассажира",
    " Номер датчика бокового удара водителя",
    " Серийный номер сателлита водителя",
};
inline constexpr const char* kStaticText7 = "  Запись идентификаторов";
inline constexpr const char* kLabel9 = "Идент. номер автомобиля (VIN):";
inline constexpr const char* kButton7 = "Записать";
inline constexpr const char* kStaticText1 = "  Включение/отключение подушек безопасности";
inline constexpr const char* kLabel3 = "Текущее состояние подушек:";
// Button2 is the one that switches on and Button1 the one that switches off, matching commands 4
// and 5 of the click handlers.
inline constexpr const char* kButton2 = "Включить";
inline constexpr const char* kButton1 = "Отключить";
inline constexpr const char* kStaticText2 = "  Ошибки блока управления ПБ";
inline constexpr const char* kButton3 = "Сброс ошибок";
inline constexpr const char* kButton4 = "Сброс контроллера";
} // namespace pbtakatatexts
