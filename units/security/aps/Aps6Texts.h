#pragma once

// Texts of the APS-6 immobilizer window, exactly as the program shows and logs them.
namespace aps6texts {

inline constexpr const char* kCaption = " Диагностика АПС6";
inline constexpr const char* kLogConnected = "\nИнициализация АПС6 завершилась удачно\n\n";
inline constexpr const char* kGroupStored = " Накопленные ошибки";
inline constexpr const char* kGroupCurrent = " Текущие ошибки";
inline constexpr const char* kGroupState = " Текущее состояние иммобилайзера";
inline constexpr const char* kGroupInput = " Состояние ИМ";
inline constexpr const char* kSwitchOff = "Выключить";
inline constexpr const char* kNoData = " Нет данных";
inline constexpr const char* kStageHeading = "Этап идентификации транспондера, где произошла ошибка:";
inline constexpr const char* kLearningHeading = "Этап процедуры обучения";

} // namespace aps6texts
