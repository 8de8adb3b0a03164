#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// The text forms in which the engine window keeps its sets, chart modes, tolerances and flags:
// numbers each followed by "," (sets, modes; a ":" ends a group) or ":" (limits, flags), "<" for no limit,
// decimal comma. Parsing writes only the entries the text reaches and never past the arrays given.
namespace HiddenLabels {
constexpr int kSetEntries = 200;
using SetRow = std::array<int32_t, kSetEntries>;

// "2,7,3," -> row[0..2] = 2, 7, 3. Entries past the row stay.
void parsePlainRow(const QString& text, std::span<int32_t> row);
// Groups of entries ended by ":" -> consecutive rows; at most rows.size() groups.
void parseGroupedRows(const QString& text, std::span<int32_t> flat, int rowLength);
// "<:0:12,8:" -> NaN, 0, 12.8 from index 0 on; a token that is no number is no limit.
void parseLimits(const QString& text, std::span<float> limits);
// "1:0:1:" -> 1, 0, 1 (any non-zero number is 1).
void parseFlags(const QString& text, std::span<uint8_t> flags);

// Count, then the entries, every number followed by ",".
QString formatSet(std::span<const int32_t> row);
// Sets of kSetEntries entries, each in the set form and followed by ":".
QString formatSetGroups(std::span<const int32_t> flat, int rows);
// Each group of rowLength entries followed by ":".
QString formatGroupedRows(std::span<const int32_t> flat, int rowLength, int rows);
// Each value followed by ":", "<" for NaN.
QString formatLimits(std::span<const float> limits);
QString formatFlags(std::span<const uint8_t> flags);
} // namespace HiddenLabels
