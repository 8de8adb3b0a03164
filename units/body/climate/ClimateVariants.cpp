#include "units/body/climate/ClimateVariants.h"

#include "answer/DecodeTexts.h"
#include "units/body/climate/ClimateTexts.h"

#include <algorithm>

namespace {

using climatetexts::kNoValue;
using decodetexts::kNo;
using decodetexts::kOff;
using decodetexts::kOn;
using decodetexts::kYes;
using L = ClimateLayout;

using field::bitsOf;
using field::le16;
using field::seven14;
using field::u8;

constexpr ClimateField bit(const char* name, uint8_t byte, uint8_t bitNo, const char* set, const char* clear)
{
    return {name, field::bit(0, byte, bitNo, set, clear)};
}

// The field times mul plus add, with decimals decimals.
constexpr ClimateField number(const char* name, FieldLayout f, double mul = 1, double add = 0,
                              int decimals = 0)
{
    return {name, field::fixed(0, f, {.Mul = mul, .Add = add}, 5, decimals)};
}

// (byte >> shift) & mask looked up in choices; another value shows missing (nullptr: the cell keeps its
// text).
constexpr ClimateField choice(const char* name, uint8_t byte, uint8_t shift, uint8_t mask,
                              std::span<const FieldChoice> choices, const char* missing)
{
    const FieldLayout f = bitsOf(byte, shift, mask);
    const FieldRow row = field::choice(0, f, choices, missing ? missing : "");
    return {name, missing ? row : field::keeping(row)};
}

// The text of the first of bits set in the byte; none shows missing.
constexpr ClimateField firstBit(const char* name, uint8_t byte, std::span<const FieldChoice> bits,
                                const char* missing)
{
    return {name, field::firstBit(0, u8(byte), bits, missing)};
}

// Set-point dial of codes 20 and 21: the high nibble of byte 2; another value keeps the cell.
constexpr FieldChoice kSetPoints[] = {{1, "min"}, {2, "16"}, {3, "18"}, {4, "20"}, {5, "22"},
                                      {6, "24"},  {7, "26"}, {8, "28"}, {9, "max"}};
// Code 20 fan switch: the first position whose bit is set, "0" for none (Cyrillic "А" for automatic).
constexpr FieldChoice kFanSwitch[] = {{4, "А"}, {5, "1"}, {6, "2"}, {7, "3"}};
constexpr FieldChoice kDistribution21[] = {{1, "Обогрев"}, {5, "Ветр. ст."}, {9, "Вентиляция"}};
constexpr FieldChoice kDistribution23[] = {
    {0, "Вентиляция"}, {1, "Тело/Ноги"}, {2, "Пол"}, {3, "Стекло/Пол"}, {4, "Стекло"}};
// clang-format off
constexpr FieldChoice kTemperatureDial23[] = {
    {0, "min"},
    {1, "1"},
    {2, "2"},
    {3, "3"},
    {4, "4"},
    {5, "5"},
    {6, "6"},
    {7, "7"},
    {8, "8"},
    {9, "9"},
    {10, "10"},
    {11, "11"},
    {12, "max"},
};
// clang-format on
// Byte 15 & 7; 6 and 7 show "---".
constexpr FieldChoice kFanDial23[] = {{0, "off"}, {1, "Auto"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}};

// Code 20: status grid rows, then the read-outs.
constexpr ClimateField kRows20[] = {
    bit(" Электродвигатель ДТВС", 2, 0, kYes, kNo),
    bit(" Напряжение на +ММР", 2, 1, kYes, kNo),
    bit(" Напряжение на -ММР", 2, 2, kYes, kNo),
    bit(" Реле вентилятора отопителя", 2, 3, kYes, kNo),
    choice(" Задатчик температуры воздуха в салоне", 2, 4, 0x0F, kSetPoints, nullptr),
    bit(" Авария ДПВ", 3, 1, kYes, kNo),
    bit(" Авария ЗТВС", 3, 2, kYes, kNo),
    bit(" Авария ДТВС", 3, 3, kYes, kNo),
    bit(" ММР стоит по таймеру движения", 3, 4, kYes, kNo),
    bit(" ММР стоит по ДПВ", 3, 5, kYes, kNo),
    bit(" Расчетное направление движения ММР", 3, 6, "+MMP", "-MMP"),
    bit(" Состояние кондиционера", 10, 0, kOn, kOff),
    bit(" Включение доб.сопротивления 2", 10, 2, kYes, kNo),
    bit(" Включение доб.сопротивления 3", 10, 3, kYes, kNo),
    firstBit(" Переключатель режима вентилятора", 10, kFanSwitch, "0"),
};
constexpr ClimateField kReadouts20[] = {
    number("Сопротивление ДТВС, Ом", seven14(4), 1, -50),
    number("Расчетная темп. по ДТВС, °C", seven14(4), -0.04073126, 138, 1),
    number("Сопротивление ДПВ, Ом", seven14(6)),
    number("Температура испарителя, °C", le16(8), 0.1, 0, 1),
};
constexpr ClimateActuator kActuators20[] = {
    {"Электродвигатель ДТВС", 0x01, L::OnOff},
    {"Режим ММР", 0x02, L::AirMix},
    {"Реле вентилятора отопителя", 0x03, L::OnOff},
    {"Компрессор кондиционера", 0x04, L::OnOff},
};

// Code 21: status grid rows, then the read-outs.
constexpr ClimateField kRows21[] = {
    bit(" Электродвигатель датчика температуры включен", 2, 0, kYes, kNo),
    bit(" Напряжение на +ММР", 2, 1, kYes, kNo),
    bit(" Напряжение на -ММР", 2, 2, kYes, kNo),
    bit(" Реле вентилятора отопителя включено", 2, 3, kYes, kNo),
    choice(" Задатчик температуры воздуха в салоне", 2, 4, 0x0F, kSetPoints, nullptr),
    bit(" Авария датчика положения вала", 3, 1, kYes, kNo),
    bit(" Авария задатчика температуры воздуха в салоне", 3, 2, kYes, kNo),
    bit(" Авария датчика температуры", 3, 3, kYes, kNo),
    bit(" Расчетное направление движения ММР", 3, 6, "+MMP", "-MMP"),
    bit(" Кондиционер включен", 10, 0, kOn, kOff),
    bit(" Дополнительный вентилятор включен", 10, 1, kYes, kNo),
    bit(" Кнопка включения кондиционера", 10, 2, kOn, kOff),
    bit(" Вентилятор отопителя включен", 10, 3, kYes, kNo),
    bit(" Вентилятор охлаждения двигателя включен", 10, 4, kYes, kNo),
    number(" Положение ПРРВ", bitsOf(10, 5, 0xFF)),
    choice(" Текущее положение задатчика воздухораспределения", 11, 0, 0xFF, kDistribution21, kNoValue),
    number(" Текущее положение моторедуктора воздухораспределения", le16(12)),
};
constexpr ClimateField kReadouts21[] = {
    number("Сопротивление датчика темп., Ом", seven14(4), 1, -50),
    number("Сопротивление датчика пол. вала, Ом", seven14(6)),
    number("Температура испарителя, °С", le16(8), 0.1, 0, 1),
};
constexpr ClimateActuator kActuators21[] = {
    {"Электродвигатель ДТВС", 0x01, L::OnOff},
    {"Режим ММР", 0x02, L::AirMix},
    {"Реле компрессора кондиционера", 0x04, L::OnOff},
    {"Режим МВР", 0x05, L::Distribution},
};

// Code 22: status grid rows, then the read-outs.
constexpr ClimateField kRows22[] = {
    bit(" Управление электродвигателем ДТВС", 2, 0, kOn, kOff),
    bit(" Движение ММР в положении «тепло»", 2, 1, kYes, kNo),
    bit(" Движение ММР в положении «холод»", 2, 2, kYes, kNo),
    bit(" Реле высокой скорости вентилятора", 2, 3, kOn, kOff),
    bit(" Управление электродвигателем ДТВС (ВУ)", 3, 0, kOn, kOff),
    bit(" Работа системы в аварийном режиме", 3, 1, kYes, kNo),
    bit(" Состояние FDIV", 3, 5, kOn, kOff),
    bit(" Состояние системы", 3, 7, kOn, kOff),
    number(" Текущее сопр. датчика темп. воздуха в салоне, Ом", le16(4)),
    number(" Тек. сопр. детектора пол. вала моторед. воздухосмес., Ом", le16(6)),
    number(" Состояние системы", le16(8), 0.1, 0, 1),
    bit(" Кондиционер", 10, 0, kOn, kOff),
    bit(" Кнопка включения кондиционера", 10, 2, kOn, kOff),
    bit(" Вентилятор отопителя", 10, 3, kOn, kOff),
    number(" Положение задатчика воздухораспределения, шаг", u8(11)),
    number(" Текущее пол. моторедуктора воздухораспределения", le16(12)),
    number(" Текущее пол. задатчика температуры", u8(14)),
    number(" Текущее пол. задатчика скорости вращения отопителя", u8(15)),
    bit(" Кнопка разморозки ветрового стекла", 23, 0, kOn, kOff),
    bit(" Кнопка рецеркуляции", 23, 2, kOn, kOff),
    bit(" Кнопка Delay OFF", 23, 3, kOn, kOff),
    number(" Тек. знач. сопр. датч. темп. наружного воздуха, Ом", le16(24)),
    number(" Тек. знач. сопр. датч. темп. испарителя, Ом", le16(26)),
    number(" Тек. знач. сопр. датч. темп. воды в отопителе, Ом", le16(28)),
    number(" Текущий уровень скорости вращения отопителя", u8(30)),
    number(" Напряж. на датч. пол. моторед. воздухосмещения, В", le16(31), 0.01, 0, 1),
    number(" Пол. вала моторедуктора воздухосмещения, ° ПКВ", bitsOf(33, 1, 0xFF)),
    number(" Напряжение на вентиляторе отопителя, В", u8(34), 0.1, 0, 1),
    number(" Значение с датчика освещенности", u8(35), 0.1, 0, 1),
};
constexpr ClimateField kReadouts22[] = {
    number("Напряжение питания контроллера, В", u8(16), 0.1, 0, 1),
    number("Температура в салоне, °С", le16(17), 0.1, 0, 1),
    number("Температура наружн. воздуха, °С", le16(19), 0.1, 0, 1),
    number("Температура воды в отопителе, °С", le16(21), 0.1, 0, 1),
};
constexpr ClimateActuator kActuators22[] = {
    {"Электродвигатель ДТВС", 0x01, L::OnOff},
    {"Режим ММР", 0x02, L::AirMix},
    {"Реле компрессора кондиционера", 0x04, L::OnOff},
    {"Режим МВР", 0x05, L::Distribution},
    {"Напряжение на вентиляторе отопителя", 0x10, L::ValueEntry},
    {"Полож. вала моторедуктора воздухосм.", 0x11, L::ValueEntry},
    {"Полож. моторедуктора воздухораспред.", 0x12, L::ValueEntry},
};

// Code 23: status grid rows, then the read-outs.
constexpr ClimateField kRows23[] = {
    bit(" Управление электродвигателем ДТВС", 2, 0, kOn, kOff),
    bit(" Движение ММР в положении «тепло»", 2, 1, kYes, kNo),
    bit(" Движение ММР в положении «холод»", 2, 2, kYes, kNo),
    bit(" Управление электродвигателем ДТВС (ВУ)", 3, 0, kOn, kOff),
    bit(" Работа системы в аварийном режиме", 3, 1, kYes, kNo),
    bit(" Состояние системы", 3, 7, kOn, kOff),
    bit(" Кондиционер", 10, 0, kOn, kOff),
    bit(" Кнопка включения кондиционера", 10, 2, kOn, kOff),
    bit(" Вентилятор отопителя", 10, 3, kOn, kOff),
    choice(" Положение задатчика воздухораспределения", 11, 0, 0xFF, kDistribution23, kNoValue),
    choice(" Текущее положение задатчика температуры", 14, 0, 0xFF, kTemperatureDial23, kNoValue),
    choice(" Текущее положение задатчика скорости вентилятора", 15, 0, 0x07, kFanDial23, kNoValue),
    bit(" Кнопка рециркуляции", 23, 2, kOn, kOff),
    bit(" Направление вентиляция", 23, 4, kYes, kNo),
    bit(" Направление обогрев стекла", 23, 5, kYes, kNo),
    bit(" Режим рециркуляции", 23, 6, kYes, kNo),
    bit(" Режим приточного воздуха", 23, 7, kYes, kNo),
    number(" Текущий уровень скорости вращения отопителя", u8(30)),
    number(" Напр. на датч. пол. моторед. воздухосмещения, В", le16(31), 0.01, 0, 1),
    number(" Положение вала моторедуктора воздухосмещения, °ПКВ", bitsOf(33, 1, 0xFF)),
    number(" Напр. на датч. пол. моторед. воздухораспределения, В", le16(36), 0.01, 0, 1),
    number(" Напр. на датч. пол. моторед. засл. рециркуляции, В", le16(38), 0.01, 0, 1),
};
constexpr ClimateField kReadouts23[] = {
    number("Текущее знач. темп. испарит., °С", le16(8), 0.1, 0, 1),
    number("Температура в салоне, °С", le16(17), 0.1, 0, 1),
    number("Температура наружн. воздуха, °С", le16(19), 0.1, 0, 1),
};
constexpr ClimateActuator kActuators23[] = {
    {"Электродвигатель ДТВС", 0x01, L::OnOff},
    {"Режим ММР", 0x02, L::AirMix},
    {"Реле компрессора кондиционера", 0x04, L::OnOff},
    {"Режим МВР", 0x05, L::Distribution},
    {"Режим рециркуляции", 0x06, L::OnOff},
    {"Режим скорости вентилятора", 0x0A, L::FanMode},
};

// Captions, ranges, and for the scaled inputs the factor to the unit's byte and back with its decimals.
constexpr ClimateCalibrationInput kCalibration20[] = {
    {"Сопротивление ДТВС, (+/- 125Ом), Ом", -125, 125},
    {"Сопротивление ДПВ, (+/- 256Ом), Ом", -256, 256, 0.125, 8},
    {"Калибровка полного хода МВР, (+/- 5мм), мм", -5, 5},
};
constexpr ClimateCalibrationInput kCalibration22[] = {
    {"Калибровка темп. салоне, (+/- 2°C), °C", -2, 2, 1 / 0.4, 0.4, 1},
    {"Калибровка напряж. VSAMA, (+/- 0.294В), В", -0.294, 0.294, 1 / 0.021, 0.021, 3},
    {"Калибровка полного хода МВР, (+/- 5мм), мм", -5, 5},
};

constexpr ClimateVariant kVariants[] = {
    {20, "Диагностика отопителя/климата (2110, Калина)", kRows20, kReadouts20, kActuators20, kCalibration20},
    {21, "Диагностика отопителя (Приора)", kRows21, kReadouts21, kActuators21, kCalibration20},
    {22, "Диагностика климата Panasonic (Приора)", kRows22, kReadouts22, kActuators22, kCalibration22},
    {23, "Диагностика климата VIS, Halla (Приора)", kRows23, kReadouts23, kActuators23, {}},
};

} // namespace

const ClimateVariant* climateVariant(int code)
{
    const auto* it =
        std::ranges::find_if(kVariants, [code](const ClimateVariant& v) { return v.Code == code; });
    return it == std::end(kVariants) ? nullptr : it;
}
