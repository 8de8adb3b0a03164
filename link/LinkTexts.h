/*
 * Holds the link's Russian texts as compile-time constants. Some are whole messages, others are
 * pieces that code such as LinkLog joins with numbers and frame bytes, so their blanks, tabs and
 * line feeds are part of the output's layout.
 */
#pragma once

#include <string_view>

// Texts the link shows in message boxes, status bars and the exchange log.
namespace LinkTexts {
inline constexpr std::string_view kPortOpened = " Открыт порт ";
inline constexpr std::string_view kPortClosed = " Порт закрыт";
inline constexpr std::string_view kOpenFailed = " Не удалось открыть порт ";
inline constexpr std::string_view kPortHeldElsewhere = " Порт занят другой программой ";
// The system refuses this user the device (on Linux: the user is not in the group that owns the ports).
inline constexpr std::string_view kNoPortAccess = " Нет прав доступа к порту ";
// DCB is the Windows structure that holds a serial port's line settings.
inline constexpr std::string_view kDcbReadFailed = " Не удалось считать DCB из порта ";
inline constexpr std::string_view kDcbWriteFailed = " Не удалось установить DCB для порта ";
inline constexpr std::string_view kTimeoutsFailed = " Не удалось установить тайм-ауты для порта ";
// Shown after more than 8 failed writes in a row, so from the ninth on.
inline constexpr std::string_view kCaption011 = "ОШИБКА (011)";
inline constexpr std::string_view kText011 =
    " Множественные ошибки связи с адаптером \n \n Возможные причины: \n - системный сбой или ошибка "
    "драйвера  \n - помехи по питанию в автомобильной сети";
// Shown after more than 4 timed-out writes, so from the fifth on.
inline constexpr std::string_view kCaption012 = "ОШИБКА (012)";
inline constexpr std::string_view kText012 = " Порт не отвечает \n \n Возможные причины: \n - выбранный порт "
                                             "отсутсвует  \n - выбраный порт занят другим устройством";
// On the single-wire K-Line the sent bytes come back as an echo, so a missing echo points to the
// adapter or its connection and not to the control unit.
inline constexpr std::string_view kCaption021 = "ОШИБКА (021)";
inline constexpr std::string_view kText021 =
    " Нет ответа (эха) адаптера\n \n Возможные причины: \n - неисправность адаптера  \n - отсутствует "
    "адаптер \n - адаптер не подключен к диагностической линии   ";
// Here an echo came back but did not match, so the causes named are interference and the adapter
// itself.
inline constexpr std::string_view kCaption022 = "ОШИБКА (022)";
inline constexpr std::string_view kText022 =
    " Неверное эхо адаптера \n \n Возможные причины: \n - большие помехи между портом и адаптером  \n - "
    "внутренняя ошибка адаптера";
// The tab is the only gap before the bytes, as requestLine() appends them directly.
inline constexpr std::string_view kLogRequest = "Запрос:\t";
inline constexpr std::string_view kLogAnswer = "Ответ:\t";
// Follows kLogAnswer when answerLine() finds no frame to show.
inline constexpr std::string_view kLogNoData = "NO DATA";
inline constexpr std::string_view kLogNoAnswer = "Ответ блока отсутствует\n";
// LinkLog::text() takes off one closing line feed, so a text that ends with two still keeps one
// after passing through it.
inline constexpr std::string_view kLogConnectFailed = "\nСоединиться с блоком не удалось\n\n";
inline constexpr std::string_view kLogInitOk = "\nИнициализация завершилась удачно\n\n";
inline constexpr std::string_view kLogWakeUp = "WakeUp: ";
// Closes the bracket that wakeUpLine() opens itself before the elapsed time; the two have to
// change together.
inline constexpr std::string_view kLogWakeUpMs = ") мс";
inline constexpr std::string_view kLogWakeUpInterval = "\tИнтервал: ";
inline constexpr std::string_view kLogTime = "Time: ";
inline constexpr std::string_view kLogReadError = "Ошибка чтения ответа ЭБУ\n";
// The 5 seconds are fixed wording, not a value filled in.
inline constexpr std::string_view kLogAdapterSilent = "Адаптер не отвечает более 5 сек\n";
inline constexpr std::string_view kLogElmFound = "\nELM найден\n";
inline constexpr std::string_view kLogFastInitFailed = "\nОшибка FastInit\n\n";
inline constexpr std::string_view kLogEndSessionFailed = "\nОшибка окончания сеанса ELM\n";
inline constexpr std::string_view kLogBaudCommandFailed =
    "\nОшибка команды программирования скорости порта\n";
inline constexpr std::string_view kLogElmSilent = "\nСвязаться с ELM не удалось\n";
inline constexpr std::string_view kLogEchoOffFailed = "\nОшибка команды отключения эха\n";
inline constexpr std::string_view kLogLongFailed = "\nОшибка команды длинных запросов\n";
inline constexpr std::string_view kLogSpacesFailed = "Ошибка отключения пробелов\n";
inline constexpr std::string_view kLogProtocolFailed = "Ошибка выбора протокола\n";
inline constexpr std::string_view kLogTimeoutFailed = "Ошибка изменения таймаута\n";
inline constexpr std::string_view kLogDslFailed = "Ошибка отключения байта DSL\n";
// ATSH sets the request header of an ELM327, ATCRA its CAN receive filter.
inline constexpr std::string_view kLogHeaderFailed = "\nОшибка команды ATSH\n";
inline constexpr std::string_view kLogFilterFailed = "\nОшибка команды ATCRA\n";
inline constexpr std::string_view kLogWakeMsgFailed = "Ошибка команды ATSW\n";
inline constexpr std::string_view kLogAutoFormatFailed = "Ошибка команды ATCAF\n";
// Returned by LinkOwner::busyText(): the port is held by another operation of this program,
// whereas kPortHeldElsewhere speaks of a different program.
inline constexpr std::string_view kPortBusy = "Порт занят другой операцией";
} // namespace LinkTexts
