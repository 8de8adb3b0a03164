/*
 * Converts between the label texts and the number arrays of sets, modes, limits and flags. The
 * parsers cut the text at its separators and write into spans supplied by the caller, stopping at
 * their end. They differ on a bad token: the integer rows skip it without using up an entry, while
 * limits and flags give it a default and move on. The format functions write the same forms back.
 */
#include "decode/HiddenLabels.h"

#include "platform/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

QStringList tokens(const QString& text, QChar separator)
{
    // Dropping empty parts keeps the closing separator from producing an extra token, but "1,,2"
    // also reads as two entries.
    return text.split(separator, Qt::SkipEmptyParts);
}

std::optional<int32_t> integerToken(const QString& token)
{
    bool ok = false;
    const int value = token.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

namespace HiddenLabels {

void parsePlainRow(const QString& text, std::span<int32_t> row)
{
    size_t entry = 0;
    for (const QString& token : tokens(text, u',')) {
        if (entry >= row.size())
            break;
        // A token that is no number does not advance entry, so "2,x,3," gives 2, 3.
        if (const auto value = integerToken(token))
            row[entry++] = *value;
    }
}

void parseGroupedRows(const QString& text, std::span<int32_t> flat, int rowLength)
{
    if (rowLength <= 0)
        return;
    const size_t rows = flat.size() / static_cast<size_t>(rowLength);
    size_t row = 0;
    int entry = 0;
    for (QString token : tokens(text, u',')) {
        // A group's ":" arrives at the front of the next token. "2,7,:1,5,:" splits into 2, 7, :1,
        // 5 and :, so 1 starts row 1 and the bare ":" ends the parse.
        if (token.startsWith(u':')) {
            ++row;
            entry = 0;
            token.remove(0, 1);
            if (token.isEmpty())
                return;
        }
        if (row >= rows)
            return;
        const auto value = integerToken(token);
        if (!value)
            continue;
        if (entry < rowLength)
            flat[row * static_cast<size_t>(rowLength) + static_cast<size_t>(entry)] = *value;
        // Counting continues past rowLength, so surplus entries are dropped instead of spilling
        // into the next row.
        ++entry;
    }
}

void parseLimits(const QString& text, std::span<float> limits)
{
    size_t index = 0;
    for (const QString& token : tokens(text, u':')) {
        if (index >= limits.size())
            break;
        // Position selects the parameter here, so an unreadable token must still take its place,
        // as NaN.
        float value = std::numeric_limits<float>::quiet_NaN();
        if (!token.startsWith(u'<')) {
            if (const auto number = NumberText::parse(token.trimmed().toStdString()))
                value = static_cast<float>(*number);
        }
        limits[index++] = value;
    }
}

void parseFlags(const QString& text, std::span<uint8_t> flags)
{
    size_t index = 0;
    for (const QString& token : tokens(text, u':')) {
        if (index >= flags.size())
            break;
        const auto value = integerToken(token);
        // "1:x:5:" gives 1, 0, 1; the bad token keeps later flags in position.
        flags[index++] = value && *value != 0 ? 1 : 0;
    }
}

QString formatSet(std::span<const int32_t> row)
{
    if (row.empty())
        return {};
    // The count is limited to the entries behind it, so a damaged row[0] cannot lead the loop past
    // the span.
    const int count = std::clamp<int>(row[0], 0, static_cast<int>(row.size()) - 1);
    QString text = QString::number(count) + u',';
    for (int i = 1; i <= count; ++i)
        text += QString::number(row[static_cast<size_t>(i)]) + u',';
    return text;
}

QString formatSetGroups(std::span<const int32_t> flat, int rows)
{
    QString text;
    for (int r = 0; r < rows; ++r)
        text += formatSet(flat.subspan(static_cast<size_t>(r * kSetEntries), kSetEntries)) + u':';
    return text;
}

QString formatGroupedRows(std::span<const int32_t> flat, int rowLength, int rows)
{
    QString text;
    for (int r = 0; r < rows; ++r) {
        const auto group = flat.subspan(static_cast<size_t>(r * rowLength), static_cast<size_t>(rowLength));
        for (int32_t v : group)
            text += QString::number(v) + u',';
        text += u':';
    }
    return text;
}

QString formatLimits(std::span<const float> limits)
{
    QString text;
    for (float v : limits) {
        // NaN is the one float value unequal to itself, which makes this the test for "no limit".
        text += v != v ? QStringLiteral("<") : QString::fromStdString(NumberText::general(v, 7));
        text += u':';
    }
    return text;
}

QString formatFlags(std::span<const uint8_t> flags)
{
    QString text;
    for (uint8_t v : flags)
        text += QString::number(v ? 1 : 0) + u':';
    return text;
}

} // namespace HiddenLabels
