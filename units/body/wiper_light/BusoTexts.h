#pragma once

#include <array>

// Texts of the wiper and light unit's decoding and polling, exactly as the program shows them.
namespace busotexts {
inline constexpr const char* kLeverNotAuto =
    "Рычаг включения очистителя должен быть в положении «Прерывисто/Автомат»";
inline constexpr const char* kWriteDone = "Запись произведена успешно";
inline constexpr const char* kWriteFailed = "Записать не удалось";
inline constexpr std::array<const char*, 4> kLevels = {
    "0 - вкл. раньше",
    "1",
    "2",
    "0 - вкл. позже",
};
inline constexpr const char* kNoErrors = " Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
} // namespace busotexts
