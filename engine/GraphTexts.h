#pragma once

#include "widgets/ChartLabels.h"

// Texts of the engine window's graph page.
namespace graphtexts {
using ChartLabels::kHours;
using ChartLabels::kMinutes;
using ChartLabels::kSeconds;
using ChartLabels::kTimeZero;
inline constexpr const char* kMax = "max: ";
inline constexpr const char* kMin = "min: ";
inline constexpr const char* kZeroWord = "нет";
inline constexpr const char* kOneWord = "да";
inline constexpr const char* kNoValue = "---";
} // namespace graphtexts
