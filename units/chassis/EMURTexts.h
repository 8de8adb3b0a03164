#pragma once

// Texts of the power-steering units' answers, exactly as the program shows and logs them.
namespace emurtexts {
inline constexpr const char* kConnected = "\nИнициализация ЭМУР завершилась удачно\n\n"; // the log's success line
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
} // namespace emurtexts
