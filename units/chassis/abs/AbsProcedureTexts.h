/*
 * Holds the Russian texts of the bleeding and filling dialogs as plain constants. They are narrow
 * literals that AbsProcedureDialog turns into QString with fromUtf8, so the file must stay in
 * UTF-8. Some texts quote a button caption or a limit defined elsewhere, and the arrays carry
 * meaning in their order, so a change to one entry can call for a change in another place.
 */
#pragma once

#include <array>

// Texts of the brake-bleeding and vacuum-filling dialogs, exactly as the program shows them.
namespace absproceduretexts {

// Both dialogs.
inline constexpr const char* kProcedure = "Выполнение процедуры:";
// The shared button shows this while a step can be started and kStop once one runs. kRepeat and
// both instructions quote the caption, so they must change with it.
inline constexpr const char* kStart = "Старт";
inline constexpr const char* kStop = "Стоп";
// Quoted word for word in kPressNext.
inline constexpr const char* kNext = "Далее";
inline constexpr const char* kRepeat = "Для повторного выполнения процедуры нажмите кнопку \"Старт\".";

// Bleeding.
inline constexpr const char* kBleedingCaption = "Прокачка тормозной системы";
// The wheel order given here is the one AbsProcedure::nextStage counts, circuits 1 to 4, and the
// order of kCircuits below.
inline constexpr const char* kBleedingInstruction =
    "Выберите прокачиваемый контур и число циклов открытия клапанов. Нажмите кнопку \"Старт\".\nПроцедура "
    "прокачки выполняется в строгом порядке, начиная с заднего левого колеса (ЗЛ->ПЛ->ПП->ЗП)";
inline constexpr const char* kCircuitCaption = "Прокачиваемый контур:";
// Entry 0 is circuit 1, since circuits are numbered from 1. AbsProcedure has an int of the same
// name, so code that uses both namespaces must qualify it.
inline constexpr std::array<const char*, 4> kCircuits = {
    "Заднее левое колесо",
    "Переднее левое колесо",
    "Переднее правое колесо",
    "Заднее правое колесо",
};
inline constexpr const char* kCyclesCaption = "Количество циклов (3-5):";
// Entry 0 stands for 3 cycles, so the number of cycles is the index plus 3.
inline constexpr std::array<const char*, 3> kCycles = {
    "3 цикла",
    "4 цикла",
    "5 циклов",
};
// Same order as kCircuits, but with the wheel in another grammatical case, so these lines cannot
// be joined from the names above.
inline constexpr std::array<const char*, 4> kBleedingCircuit = {
    "Прокачка контура заднего левого колеса",
    "Прокачка контура переднего левого колеса",
    "Прокачка контура переднего правого колеса",
    "Прокачка контура заднего правого колеса",
};
inline constexpr const char* kPressPedal = "Нажимайте и отпускайте педаль тормоза";
inline constexpr const char* kCircuitDone = "Прокачка контура выполнена:";
inline constexpr const char* kPressNext = "Для прокачки следующего контура нажмите кнопку \"Далее\".";
inline constexpr const char* kBleedingDone = "Процедура прокачки выполнена";
inline constexpr const char* kBleedingCancelled = "Процедура прокачки отменена:";
inline constexpr const char* kCircuitIncomplete = "Прокачка контура не завершена:";
inline constexpr const char* kCircuitFailed = "Прокачка контура не выполнена:";

// Vacuum filling.
inline constexpr const char* kFillingCaption = "Вакуумное заполнение";
inline constexpr const char* kFillingInstruction =
    "Выберите общее время процедуры в списке, введите время перерыва\nмежду вакуумизацией и заполнением. "
    "Нажмите кнопку \"Старт\".";
inline constexpr const char* kTimeCaption = "Общее время процедуры, с:";
// The range repeats AbsProcedure::kPauseMax, which is what pauseOf checks; change both together.
inline constexpr const char* kPauseCaption = "Время до заполнения (0-150), с:";
// Kept as text, digits only, a form that pauseOf accepts.
inline constexpr const char* kPauseStart = "15";
// Front left, front right, rear left, rear right: not the bleeding order, so a circuit number must
// not be used as an index here. The leading blank is part of each text.
inline constexpr std::array<const char*, 4> kValveRows = {
    " Статус переднего левого выпускного клапана",
    " Статус переднего правого выпускного клапана",
    " Статус заднего левого выпускного клапана",
    " Статус заднего правого выпускного клапана",
};
inline constexpr const char* kFillingRuns = "Процедура выполняется";
inline constexpr const char* kPauseOutOfRange = "Время до заполнения вне диапазона";
inline constexpr const char* kFillingDone = "Процедура выполнена";
inline constexpr const char* kFillingIncomplete = "Процедура не завершена";
inline constexpr const char* kFillingFailed = "Процедура не выполнена";
inline constexpr const char* kFillingRefused = "Процедура вакуумного заполнения не выполнена:";
inline constexpr const char* kFillingCancelled = "Процедура вакуумного заполнения отменена:";
} // namespace absproceduretexts
