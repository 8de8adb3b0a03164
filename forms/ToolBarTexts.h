#pragma once

// Captions of the diagnosis tool bar that every diagnostic window shares, exactly as the program shows them.
namespace toolbartexts {
inline constexpr const char* kSaveLog = "Сохранить лог (Alt+S)";
inline constexpr const char* kStart = "Начать диагностику (F1)";
inline constexpr const char* kStop = "Закончить (ESC)";
inline constexpr const char* kUnitChoice = "Выбор блока";
inline constexpr const char* kAdapter = "Адаптер";
inline constexpr const char* kProgramSettings = "Настройки программы";
inline constexpr const char* kUnitChoiceHint = "Выбор блока для диагностики";
inline constexpr const char* kSettings = "Настройки";
inline constexpr const char* kKLineAdapter = "Адаптер К-line";
inline constexpr const char* kElmAdapter = "Адаптер ЕLM327";
} // namespace toolbartexts
