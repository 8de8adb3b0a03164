#pragma once

// Texts of a diagnosis that the engine window and every unit window show and log alike, exactly as the
// program writes them.
namespace frametexts {
inline constexpr const char* kSearchingAdapter = "Поиск адаптера";
inline constexpr const char* kFileOpenError = "Ошибка открытия файла";
inline constexpr const char* kFileOpened = "Файл открыт успешно";
inline constexpr const char* kLogIntervalHeader = "Интервал между запросами тестера: ";
inline constexpr const char* kLogP3Header = "Интервал Р3: ";
inline constexpr const char* kLogLinkLost = "\nОБРЫВ СВЯЗИ\n";
inline constexpr const char* kLogNoAnswer = "Нет ответа ЭБУ\n\n";
inline constexpr const char* kLogNoEcho = "Нет эха адаптера\n\n";
inline constexpr const char* kLogWriteError = "Ошибка записи в порт\n\n";
inline constexpr const char* kLinkRestored = "Связь с ЭБУ восстановлена";
inline constexpr const char* kLinkLostRestoring = "Обрыв связи. Восстановление ...";
inline constexpr const char* kLogLinkRestored = "\nСвязь восстановлена\n";
inline constexpr const char* kDataReceived = "Данные получены";
// The unit answering names itself another unit than the window's: this, then its name.
inline constexpr const char* kOtherUnit = "Подключен блок другого типа: ";
inline constexpr const char* kLogExchangeTime = "Время обмена: ";
inline constexpr const char* kInterval = "Интервал: "; // status panel 3: the cycle shown, then kMs
inline constexpr const char* kMs = "мс";
inline constexpr const char* kConnecting = "Соединение с блоком ...";
inline constexpr const char* kDiagnosisEnded = "Диагностика закончена";
inline constexpr const char* kConnectFailed = "Соединение установить не удалось";
inline constexpr const char* kElmOnly = "Диагностика блока возможна только адаптером ELM";
inline constexpr const char* kNoExchange = "Обмен с блоком этой программой не выполняется";
inline constexpr const char* kSaveLogTitle = "Запись лога";
inline constexpr const char* kSaveLogFilter = "лог-файлы  (*.log)|*.log";
inline constexpr const char* kLogSaved = "Лог успешно записан";
inline constexpr const char* kLogSavedIncomplete = "Лог записан не полностью: часть записей потеряна";
inline constexpr const char* kRequestNotSent = "Команда не отправлена в блок";
inline constexpr const char* kLogNothingToSave = "Лог не создан: записывать нечего";
} // namespace frametexts
