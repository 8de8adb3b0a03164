#pragma once

#include <array>

// Texts the Kalina Lux answers are shown as, exactly as the program writes them.
namespace epluxdecodetexts {
inline constexpr const char* kNoValue = "---"; // a value not read
inline constexpr const char* kClosed = "закр.";
inline constexpr const char* kOpen = "откр.";
inline constexpr const char* kDown = "вниз";
inline constexpr const char* kUp = "вверх";
inline constexpr const char* kStop = "стоп";
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
inline constexpr const char* kUnknownLin = "Неизвестная ошибка LIN";
inline constexpr const char* kWriteDone = "Запись произведена успешно";
inline constexpr const char* kWriteFailed = "Один или более параметр не удалось записать";
// The LIN-bus errors 1 to 6: code and text.
inline constexpr std::array<std::array<const char*, 2>, 6> kLinErrors = {{
    {"0001", "Ошибка кадра LIN"},
    {"0002", "Ошибка контрольной суммы"},
    {"0003", "Перегрузка сети LIN"},
    {"0004", "Ошибка идентификатора"},
    {"0005", "Ошибка бита"},
    {"0006", "Превышение таймаута"},
}};
} // namespace epluxdecodetexts
