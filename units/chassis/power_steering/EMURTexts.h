#pragma once

// Texts of the power-steering units' answers, exactly as the program shows and logs them.
namespace emurtexts {
inline constexpr const char* kConnected =
    "\nИнициализация ЭМУР завершилась удачно\n\n"; // the log's success line
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
// The three-maker unit's equipment grid: the motor type by bits 0..1 of its configuration byte (2 names
// none), then whether each part is fitted.
inline constexpr const char* kMotorTypes[] = {"Коллекторный", "Б/К, индукторный", nullptr, "Б/К, синхронный"};
inline constexpr const char* kFitted = "Да";
inline constexpr const char* kNotFitted = "Нет";
} // namespace emurtexts
