#pragma once

// Texts of the unit windows' frame, exactly as the program shows and logs them (the rest it shares with
// the engine window).
namespace unitframetexts {
inline constexpr const char* kLogConnectFailed = "\nНе удалось установить связь с блоком\n\n";
inline constexpr const char* kLinkLostPanel = "Обрыв связи";
inline constexpr const char* kLogConnected =
    "\nИнициализация завершилась удачно\n\n"; // most units' success line
// A record shorter than the window's layout of it, in the log.
inline constexpr const char* kLogIncompleteAnswer = "Неполный ответ блока";
} // namespace unitframetexts
