#pragma once

// Texts of the Priora electropackage decoding, exactly as the program shows them.
namespace epprioradecodetexts {
inline constexpr const char* kOn = "вкл.";
inline constexpr const char* kOff = "выкл.";
inline constexpr const char* kOnShort = "вкл"; // the on-text of slots 8 and 9, without the full stop
inline constexpr const char* kOpen = "откр.";
inline constexpr const char* kClosed = "закр.";
inline constexpr const char* kYes = "да";
inline constexpr const char* kNo = "нет";
inline constexpr const char* kLocked = "заблок.";
inline constexpr const char* kUnlocked = "разблок.";
inline constexpr const char* kMore = "больше";
inline constexpr const char* kLess = "меньше";
inline constexpr const char* kUp = "вверх";
inline constexpr const char* kDown = "вниз";
inline constexpr const char* kStop = "стоп";
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
} // namespace epprioradecodetexts
