#pragma once

// Texts of the Kalina Norma electropackage decoding, exactly as the program shows them.
namespace epnormadecodetexts {
inline constexpr const char* kClosed = "закр.";
inline constexpr const char* kOpen = "откр.";
inline constexpr const char* kNoErrors = "Ошибок нет";
inline constexpr const char* kUnknownCode = "Неизвестная ошибка";
} // namespace epnormadecodetexts
