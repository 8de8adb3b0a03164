/*
 * Holds the fixed captions, prompts and error texts of two editors as string constants. Each is an
 * inline constexpr pointer, so including the header in several sources still gives one object per
 * name; compare them by content, not by address. Edge spaces and line breaks are part of the
 * texts, so changing them alters the layout of what is shown.
 */
#pragma once

// Texts of the parameter-set editor and the tolerance editor (the attention caption and the graph maximum
// are the engine window's own, in EngineTexts.h).
namespace editortexts {
inline constexpr const char* kSetEditorCaption = "Редактор наборов";
// Ends in a space, so a number or name can follow directly; kChecksumPrefix has no such space.
inline constexpr const char* kSetItemPrefix = "Набор ";
inline constexpr const char* kListView = "Список";
inline constexpr const char* kGraphView = "Графики";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kAlreadyInSet = " Такой параметр в наборе уже есть";
inline constexpr const char* kToleranceEditorCaption = "Редактор допусков параметров";
inline constexpr const char* kIgnition = "Зажигание";
inline constexpr const char* kIdle = "Холостой ход";
// Names the state that EngineConditions recognises from 2900 up to below 3100 rpm.
inline constexpr const char* kRpm3000 = "3000 об/мин";
inline constexpr const char* kParamsHeading = "  Параметры ЭБУ";
inline constexpr const char* kMin = "мин.";
inline constexpr const char* kMax = "макс.";
inline constexpr const char* kSaveToFile = "Сохранить в файл";
inline constexpr const char* kLoadFromFile = "Загрузить из файла";
// The label stands before the bar and the pattern after it, so a changed extension has to be
// changed in both.
inline constexpr const char* kFileFilter = "Файл допусков (.prd)|*.prd";
inline constexpr const char* kOpenTitle = "Загрузка файла допусков";
inline constexpr const char* kSaveTitle = "Запись файла допусков";
inline constexpr const char* kLoadError = "ОШИБКА ЗАГРУЗКИ";
inline constexpr const char* kTextValued =
    " Данный параметр имеет текстовый вид. \n Задание допусков для него невозможно. \n";
inline constexpr const char* kWrongUnit = " Набор допусков не подходит \n для текущего ЭБУ \n";
// Shown with the file's path below them.
inline constexpr const char* kDamagedFile = " Файл допусков повреждён";
inline constexpr const char* kNotWindows1251 = " Файл допусков записан не в кодировке Windows-1251";
inline constexpr const char* kChecksumPrefix = "Контрольная сумма";
inline constexpr const char* kError = "ОШИБКА";
inline constexpr const char* kBadLimit = " Неверное значение допуска \n";
} // namespace editortexts
