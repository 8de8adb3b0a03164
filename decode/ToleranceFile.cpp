#include "decode/ToleranceFile.h"

#include "platform/Cp1251.h"
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ToleranceFile {
namespace {

bool isBlank(unsigned char c)
{
    return c >= 1 && c <= 32;
}

// Lines end at CR LF, a lone CR or a lone LF; a final line without an end counts, an end after the
// last line makes no empty line.
std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(bytes.substr(start, i - start));
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::optional<int> wholeNumber(std::string_view line)
{
    std::string_view text = trimBlanks(line);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void skipBlanks(std::string_view line, size_t& i)
{
    while (i < line.size() && isBlank(static_cast<unsigned char>(line[i])))
        ++i;
}

// A quoted field from the opening quote on; nothing when it is not closed.
std::optional<std::string> quotedField(std::string_view line, size_t& i)
{
    std::string field;
    ++i;
    while (i < line.size()) {
        if (line[i] != '"') {
            field += line[i++];
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
        }
        ++i;
        return field;
    }
    return std::nullopt;
}

std::string plainField(std::string_view line, size_t& i)
{
    const size_t start = i;
    while (i < line.size() && static_cast<unsigned char>(line[i]) > 32 && line[i] != ',')
        ++i;
    return std::string(line.substr(start, i - start));
}

std::string quoted(const std::string& utf8)
{
    std::string out = "\"";
    for (char c : Cp1251::fromUtf8(utf8)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\"\"";
        else
            out += byte < 32 ? ' ' : c; // a field never breaks its line
    }
    return out + '"';
}

ParseResult fault(Error error, int line)
{
    ParseResult result;
    result.Fault = error;
    result.Line = line;
    return result;
}

} // namespace

bool isNoLimit(std::string_view cell)
{
    return cell.empty() || cell == " " || cell == "-";
}

std::optional<float> limitValue(std::string_view cell)
{
    if (isNoLimit(cell))
        return std::numeric_limits<float>::quiet_NaN();
    const auto value = NumberText::parse(cell);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<Cells> splitDataLine(std::string_view line)
{
    // A NUL ends the line, as it ends a text of the file's writers.
    if (const size_t nul = line.find('\0'); nul != std::string_view::npos)
        line = line.substr(0, nul);
    Cells cells;
    int field = 0;
    const auto store = [&](std::string text) {
        if (field < kFields)
            cells[static_cast<size_t>(field)] = text.empty() ? std::string(" ") : std::move(text);
        ++field;
    };
    size_t i = 0;
    skipBlanks(line, i);
    while (i < line.size()) {
        if (line[i] == '"') {
            auto text = quotedField(line, i);
            if (!text)
                return std::nullopt;
            store(std::move(*text));
        } else {
            store(plainField(line, i));
        }
        skipBlanks(line, i);
        if (i < line.size() && line[i] == ',') {
            ++i;
            skipBlanks(line, i);
            if (i >= line.size())
                store({});
        }
    }
    return cells;
}

namespace {

// The data line the writer makes of a row, without its line end.
std::string dataLine(const Row& row)
{
    std::string line;
    for (int c = 0; c < kFields; ++c) {
        const std::string& cell = row.Fields[static_cast<size_t>(c)];
        if (c > 0)
            line += ',';
        line += quoted(c > 0 && isNoLimit(cell) ? std::string() : cell);
    }
    return line;
}

} // namespace

ParseResult parse(std::string_view bytes)
{
    if (bytes.size() > kMaxFileBytes)
        return fault(Error::TooLarge, 0);
    const std::vector<std::string_view> lines = splitLines(bytes);
    for (size_t n = 0; n < lines.size(); ++n)
        if (lines[n].size() > kMaxLineBytes)
            return fault(Error::LineTooLong, static_cast<int>(n + 1));
    const std::optional<int> unit = lines.empty() ? std::nullopt : wholeNumber(lines[0]);
    if (!unit)
        return fault(Error::BadUnitCode, 1);
    // A flag line without its data line is what a cut-off file ends with.
    if (lines.size() < 3 || lines.size() % 2 == 0)
        return fault(Error::Truncated, static_cast<int>(lines.size()) + 1);

    ParseResult result;
    result.File.UnitCode = *unit;
    std::string text; // every field as read, one to a line
    for (size_t n = 1; n + 1 < lines.size(); n += 2) {
        const std::optional<int> flag = wholeNumber(lines[n]);
        if (!flag)
            return fault(Error::BadFlag, static_cast<int>(n + 1));
        const std::optional<Cells> cells = splitDataLine(lines[n + 1]);
        if (!cells)
            return fault(Error::Truncated, static_cast<int>(n + 2));
        Row row;
        row.Flag = *flag != 0 ? 1 : 0;
        for (int c = 0; c < kFields; ++c) {
            const std::string& raw = (*cells)[static_cast<size_t>(c)];
            if (c > 0 && !limitValue(raw))
                return fault(Error::BadLimit, static_cast<int>(n + 2));
            row.Fields[static_cast<size_t>(c)] = Cp1251::toUtf8(raw);
            text += raw + '\n';
        }
        // A row the program could not write back within a line is refused like an overlong line.
        if (dataLine(row).size() > kMaxLineBytes)
            return fault(Error::LineTooLong, static_cast<int>(n + 2));
        result.File.Rows.push_back(std::move(row));
    }
    // Read as Windows-1251, a file in another code page would put garbled names into the editor.
    if (!Cp1251::isWindows1251(text))
        return fault(Error::NotWindows1251, 0);
    return result;
}

std::string write(const Content& file)
{
    std::string out = std::to_string(file.UnitCode) + "\r\n";
    for (const Row& row : file.Rows) {
        out += row.Flag != 0 ? "1\r\n" : "0\r\n";
        out += dataLine(row) + "\r\n";
    }
    return out;
}

} // namespace ToleranceFile
