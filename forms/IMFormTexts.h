/*
 * Holds the value-entry dialog's caption, button texts and out-of-range messages as compile-time
 * constants; the limits are written into the messages, so a changed range needs a changed text.
 */
#pragma once

// Texts of the value-entry dialog, exactly as the program shows them.
namespace imformtexts {
// The spaces at both ends are part of the caption.
inline constexpr const char* kCaption = "  Ввод значения ";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kOk = "ОК";
inline constexpr const char* kErrorCaption = "ОШИБКА ВВОДА";
// Out-of-range messages, one per range.
inline constexpr const char* kRange0To256 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (0 - 256) \n";
inline constexpr const char* kRange0To2560 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (0 - 2560) \n";
inline constexpr const char* kRange0To100 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (0 - 100) \n";
// Fractions are written with a decimal comma, here and in the 25,5 and 127,5 messages, while the
// constant names use a word or an underscore.
inline constexpr const char* kRangeHalf =
    " Введенное значение выходит \n за допустимый диапазон значений \n (-0,5 - 0,5) \n";
inline constexpr const char* kRangeMinus256To256 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (-256 - 256) \n";
inline constexpr const char* kRange0To25_5 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (0 - 25,5) \n";
inline constexpr const char* kRange0To127_5 =
    " Введенное значение выходит \n за допустимый диапазон значений \n (0 - 127,5) \n";
} // namespace imformtexts
