#pragma once

// Texts of the Autoliv ACU3 airbag unit's decoding, polling and window messages, exactly as the program
// shows them.
namespace acu3texts {
inline constexpr const char* kLocked = "Заблокировано";
inline constexpr const char* kOff = "Выключена";
inline constexpr const char* kOn = "Включена";
inline constexpr const char* kUnlocked = "Разблокировано";
inline constexpr const char* kPassengerOff = "выключена";
inline constexpr const char* kPassengerOn = "включена";
inline constexpr const char* kWriteDone = "Запись произведена успешно";
inline constexpr const char* kWriteFailed = "Один или более параметр не удалось записать";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kConfirmCaption = "ВНИМАНИЕ!";
inline constexpr const char* kConfirmTail = "\r\n\r\nПродолжить?";
inline constexpr const char* kConfirmYes = "Да";
inline constexpr const char* kConfirmNo = "Нет";
inline constexpr const char* kBadVin =
    " Неверный VIN: 17 символов (цифры и заглавные латинские буквы, кроме I, O, Q) \n";
inline constexpr const char* kBadDate = " Неверная дата: день 01-31, месяц 01-12, год 00-99 \n";
// The fields fit their ranges but the calendar has no such day (31.02, 29.02 of a common year, 31.04).
inline constexpr const char* kNoSuchDate = " Неверная дата: такого дня в календаре нет \n";
} // namespace acu3texts
