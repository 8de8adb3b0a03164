/*
 * Holds fixed display texts and computes nothing. Position carries meaning in several of the
 * arrays, because the polling thread and its answer decoding work with page, test and level
 * numbers counted from 0.
 */
#pragma once

#include <array>

// Texts of the wiper and light unit window's layout, exactly as the program shows them.
namespace busoformtexts {
inline constexpr const char* kCaption = " Диагностика блока управления стеклоочистителем БУСО (Приора)";
// The order follows the page numbers in BUSOAnswerCheck: 0 for the parameters, 1 for the trouble
// codes.
inline constexpr std::array<const char*, 2> kPages = {
    "Параметры",
    "Ошибки",
};
inline constexpr const char* kNoValue = "---";
inline constexpr std::array<const char*, 18> kStringGrid4Rows = {
    " Включение света фар, запрашиваемое датчиком дождя",
    " Работа очистителя в ручном режиме",
    " Уровень чувствительности системы включения очистителя, по регулятору",
    " Быстрый переход на высокую скорость очистителя по датчику дождя",
    " Включение высокой скорости очистителя по датчику дождя",
    " Включение низкой скорости очистителя по датчику дождя",
    " Сигнал датчика скорости",
    " Кнопка автоматического управления фарами",
    " Парковочное положение очистителя",
    " Зажигание включено",
    " Рычаг включения очистителя в положении \"омыв\"",
    " Переключатель наружного освещения в положении \"фары\"",
    " Рычаг включения очистителя в положении \"прерывисто/автомат\"",
    " Уровень чувствительности системы включения фар",
    " Состояние выхода управления индикатора на момент запроса",
    " Состояние выхода управления реле включения фар на момент запроса",
    " Состояние выхода управления реле скорости очистителя на момент запроса",
    " Состояние выхода управления реле включения очистителя на момент запроса",
};
inline constexpr std::array<const char*, 4> kStringGrid2Rows = {
    " Идентификатор ЭБУ",
    " Номер аппаратной реализации",
    " Номер программной модификации",
    " Обозначение поставщика",
};
inline constexpr std::array<const char*, 4> kParText = {
    "Скорость автомобиля, км/ч",
    "Значение АЦП с регулятора чувствит.",
    "Коэф. проп. стекла на длине волны 550 нм",
    "Коэф. проп. стекла на длине волны 880 нм",
};
inline constexpr const char* kGroupParameters = "  Параметры БУСО";
inline constexpr const char* kGroupPassport = "  Паспорт блока управления";
inline constexpr const char* kGroupTest = "  Тест ИМ";
// Matched by position with kTestRoutines in BUSOThread.cpp: item 0 starts routine 30, item 1
// routine 31, item 2 routine 33. The static_assert there compares only the counts, so a changed
// order would still build and put the wrong caption on a test. The wiper must stay item 2, since
// the check of its lever goes by that number.
inline constexpr std::array<const char*, 3> kTestItems = {
    " Индикатор",
    " Ближний свет",
    " Стеклоочиститель",
};
inline constexpr const char* kButton3 = "Включить";
inline constexpr const char* kGroupConfiguration = "  Конфигурация системы";
inline constexpr const char* kLabel1 = "Уровень чувствительности системы включения фар\t";
// The number in each text is its position and the level. The thread accepts 0 to 3 and sends the
// level times 10 hex, so level 3 goes out as 30; a fifth entry would need kLevels raised as well.
inline constexpr std::array<const char*, 4> kLevelItems = {
    " 0 - фары включаются раньше",
    " 1",
    " 2",
    " 3 - фары включаются позже",
};
inline constexpr const char* kButton4 = "Записать";
inline constexpr const char* kGroupErrors = "  Ошибки блока управления";
inline constexpr const char* kButton1 = "Сброс ошибок";
} // namespace busoformtexts
