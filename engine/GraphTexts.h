#pragma once

// Texts of the engine window's graph page.
namespace graphtexts {
inline constexpr const char* kTimeZero = "0ч.0м.0,00c.";
inline constexpr const char* kHours = "ч.";
inline constexpr const char* kMinutes = "м.";
inline constexpr const char* kSeconds = "c."; // Latin c
inline constexpr const char* kMax = "max: ";
inline constexpr const char* kMin = "min: ";
inline constexpr const char* kZeroWord = "нет";
inline constexpr const char* kOneWord = "да";
inline constexpr const char* kNoValue = "---";
} // namespace graphtexts
