#pragma once

#include "units/chassis/power_steering/ChartPanelDesign.h"

#include <array>

// Texts of the power-steering windows' layouts, exactly as the program shows them.
namespace emurformtexts {
inline constexpr const char* kCaption24 = "Диагностика усилителя руля (Калуга/Махачкала/ДААЗ)";
inline constexpr const char* kCaption25 = "Диагностика ЭМУР Mando (Корея)";
inline constexpr std::array<const char*, 3> kPages = {"Параметры", "Ошибки", "Паспорт БУ"};
inline constexpr const char* kNoValue = "---";

// The chart buttons of the tool bar.
inline constexpr const char* kPause = "Пауза  ";
inline constexpr const char* kNarrower = "Уже  ";
inline constexpr const char* kWider = "Шире  ";

// The trouble-code page.
inline constexpr const char* kErrorsHeader = "  Ошибки ЭМУР";
inline constexpr const char* kClearErrors = "Сброс ошибок";
inline constexpr const char* kResetUnit = "Сброс контроллера";

// The charts as every showing sets them up: caption, Y range, grid step, decimals.
inline constexpr std::array<ChartPanelDesign, 7> kCharts24 = {{
    {"Усилие с датчика момента, Нм", 0, 36, 10, 1},
    {"Положение фазы А", 0, 36, 10, 1},
    {"Положение фазы В", 0, 36, 10, 0},
    {"Положение фазы С", 0, 36, 10, 0},
    {"Ток потребления (ток фазы А), А", 0, 60, 10, 1},
    {"Ток фазы В, А", 0, 60, 10, 1},
    {"Ток фазы С, А", 0, 60, 10, 1},
}};
inline constexpr std::array<ChartPanelDesign, 5> kCharts25 = {{
    {"Усилие с датчика момента, Нм", -36, 36, 10, 1},
    {"Желаемый ток электродвигателя, А", 0, 60, 10, 1},
    {"Скорость автомобиля, км/час", 0, 256, 50, 0},
    {"Скорость вращения двигателя, об/мин", 0, 5000, 1000, 0},
    {"Измеренный ток электродвигателя, А", 0, 60, 10, 1},
}};
// The charts as each status-record layout sets them up (layout 2: the charts of layout 1, then this one).
inline constexpr std::array<ChartPanelDesign, 7> kLayout0 = {{
    {"Усилие с датчика момента, Hм", -9, 9, 5, 1},
    {"Положение фазы A", -0.1, 1.1, 1, 1},
    {"Положение фазы В", -0.1, 1.1, 1, 0},
    {"Положение фазы С", -0.1, 1.1, 1, 0},
    {"Ток фазы A, %", 0, 100, 20, 0},
    {"Ток фазы В, %", 0, 100, 20, 0},
    {"Ток фазы С, %", 0, 100, 20, 0},
}};
inline constexpr std::array<ChartPanelDesign, 6> kLayout2 = {{
    {"Усилие с датчика момента, Hм", 0, 100, 20, 0},
    {"Положение фазы A, В", 0, 20, 5, 0},
    {"Положение фазы В, В", 0, 20, 5, 0},
    {"Положение фазы С, В", 0, 20, 5, 0},
    {"Ток потребления, А", 0, 60, 20, 0},
    {"Положение рулевого вала", -2.6, 2.6, 1, 1},
}};
// Layout 1: the first five charts of layout 2.
// The hint of window 24's fifth chart panel.
inline constexpr const char* kPanel5Hint24 =
    "Ток потребления, А (ДААЗ)\r\n или ток фазы А, А (Калуга/Махачкала)";

// Window 24, page 0: the read-outs beside the charts and the mode lamps.
// clang-format off
inline constexpr std::array<const char*, 5> kParText24 = {
    "Скорость автомобиля, км/час",
    "Скорость вращения ДВС, об/мин",
    "Напряжение бортовой сети, В",
    "Температура радиатора, °С",
    "Количество ошибок",
};
// clang-format on
inline constexpr std::array<const char*, 6> kLamps24 = {
    "Режим \"Готовность\" ",
    "Режим \"Компенсация\" ",
    "Режим \"Снижение мощности\" ",
    "Задержка выкл. по замку  зажигания",
    "\"Авария\" отключение силового реле",
    "\"Авария\" силовое реле включено ",
};
// Window 24, page 2: the passport and the equipment.
inline constexpr const char* kPassportHeader = "  Паспорт блока управления";
inline constexpr const char* kEquipmentHeader = "  Комплектация";
inline constexpr std::array<const char*, 8> kStringGrid4Rows = {
    " Номер по каталогу автопроизводителя",
    " Код ЭБУ поставщика",
    " Код программы ЭБУ поставщика",
    " Версия программы ЭБУ поставщика",
    " Код мастерской или номер тестера",
    " Дата программирования или производства ЭБУ",
    " Контрольная сумма ПЗУ",
    " Контрольная сумма EEPROM",
};
inline constexpr std::array<const char*, 6> kStringGrid2Rows = {
    " Тип электродвигателя ЭМУР",
    " Датчик положения рулевого вала",
    " Датчик положения ротора электродвигателя",
    " Датчик температуры радиатора ЭБУ",
    " Датчик момента",
    " Механический редуктор",
};

// Window 25, page 0: the supply voltage and the identification.
inline constexpr const char* kParText6 = "Напряжение бортовой сети, В";
inline constexpr std::array<const char*, 4> kIdentificationTitles25 = {
    "Номер по каталогу производителя",
    "Код ЭБУ поставщика",
    "Код программы ЭБУ поставщика",
    "Идентификатор ROM",
};
} // namespace emurformtexts
