#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tolerance files (.prd): Windows-1251 text, line 1 the unit code, then per parameter a flag line and a
// data line of seven fields (name, ignition min/max, idle min/max, 3000 rpm min/max). Rows go by position.
// The reader checks the whole file before anything is taken from it; texts are UTF-8 on this side.
namespace ToleranceFile {
constexpr int kFields = 7;
constexpr size_t kMaxLineBytes = 1024;
constexpr size_t kMaxFileBytes = 1 << 20;

using Cells = std::array<std::string, kFields>; // cell 0 the name, cells 1..6 the limit texts

struct Row
{
    int Flag = 0; // 0 off, 1 on
    Cells Fields;
    bool operator==(const Row&) const = default;
};

struct Content
{
    int UnitCode = 0;
    std::vector<Row> Rows;
    bool operator==(const Content&) const = default;
};

enum class Error {
    None,
    TooLarge,       // more than kMaxFileBytes
    LineTooLong,    // a line longer than kMaxLineBytes
    BadUnitCode,    // line 1 missing or not a whole number
    BadFlag,        // a flag line that is not a whole number
    Truncated,      // no complete row, a flag line without its data line, or a quote left open
    BadLimit,       // a limit field that is neither a number nor a no-limit text
    NotWindows1251, // sound otherwise, but not Windows-1251 text (saved as UTF-8, say)
};

struct ParseResult
{
    Content File;
    Error Fault = Error::None;
    int Line = 0; // 1-based line of the fault
    bool ok() const { return Fault == Error::None; }
};

// The whole file from its bytes. Never throws; any input gives a result.
ParseResult parse(std::string_view bytes);

// Windows-1251 bytes with CRLF line ends: flags "0"/"1", every field double-quoted, no limit as "".
std::string write(const Content& file);

// One data line into seven cells: quoted or plain fields separated by "," or blanks; an empty field
// is " "; cells without a field stay empty; fields past the seventh are dropped. Nothing when a quoted
// field is not closed.
std::optional<Cells> splitDataLine(std::string_view line);

// "", " " and "-" mean no limit.
bool isNoLimit(std::string_view cell);
// The limit a cell holds: NaN for no limit, nothing when the text is no number or out of float range.
std::optional<float> limitValue(std::string_view cell);
} // namespace ToleranceFile
