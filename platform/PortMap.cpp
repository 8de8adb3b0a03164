/*
 * Turns a port number into a device path, looking first at entries read from a text file and then
 * at a built-in table. Each load drops the earlier entries and messages, reads the file in one
 * bounded step and goes through it line by line. A line that is neither blank nor a comment leaves
 * an entry or a message. Lookups use what the last load left, so with nothing loaded the table
 * alone answers.
 */
#include "PortMap.h"

#include "platform/RegularFile.h"

#include <array>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20; // a line per port at most

// Default device families in list order; COM73 and above have none.
struct PortRange
{
    int first;
    int count;
    const char* device;
};

constexpr std::array<PortRange, 4> DefaultRanges{{
    {1, 16, "/dev/ttyUSB"},
    {17, 16, "/dev/ttyACM"},
    {33, 8, "/dev/rfcomm"},
    {41, 32, "/dev/ttyS"},
}};

// The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// "COMn" with n in 1..MaxIndex (any letter case); 0 when the name is anything else.
int portIndex(std::string_view name)
{
    // At most two digits can follow the prefix, so n cannot overflow. A leading zero is accepted:
    // "COM05" gives 5.
    if (name.size() < 4 || name.size() > 5)
        return 0;
    for (int i = 0; i < 3; ++i) {
        // Clearing bit 0x20 makes an ASCII letter upper-case: 'c' (0x63) becomes 'C' (0x43).
        if ((name[size_t(i)] & ~0x20) != "COM"[i])
            return 0;
    }
    int n = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= PortMap::MaxIndex ? n : 0;
}

// A name from the file as a message shows it: control bytes and bytes outside ASCII (port names have none)
// as "?", so that junk reads as junk and never as broken text.
std::string shown(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c < 0x20 || c > 0x7E)
            c = '?';
    return out;
}

std::string baseName(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

} // namespace

PortMap::PortMap() = default;

void PortMap::load(const std::string& file)
{
    overrides_.clear();
    messages_.clear();
    RegularFile source(file);
    const std::optional<std::string> text = source.read(kMaxFileBytes);
    // A missing file counts as readable because overrides are optional; any other refusal or a
    // failed read does not.
    readable_ = text || source.status() == RegularFile::Status::Missing;
    if (!text)
        return; // no override file, or none to read: the defaults hold
    std::istringstream in(*text);

    const std::string name = baseName(file);
    const auto skip = [&](int lineNo, const std::string& why) {
        messages_.push_back(name + ", строка " + std::to_string(lineNo) + ": " + why);
    };
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string_view line = raw;
        // Left in place, the byte order mark would become part of the first key, and portIndex
        // would refuse it.
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        // Without a '#', find gives npos and the whole line stays. Trimming also drops the '\r' of
        // Windows line ends.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            skip(lineNo, "ожидается строка вида COMn=/dev/...");
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, eq));
        const std::string_view device = trimmed(line.substr(eq + 1));
        // The checks form one chain, so a line yields at most one message. When a port is
        // repeated, the last valid line wins.
        const int index = portIndex(key);
        if (index == 0)
            skip(lineNo, "неизвестное имя порта \"" + shown(key) + "\" (ожидается COM1..COM99)");
        else if (device.empty())
            skip(lineNo, "не указан путь к устройству");
        else if (device.front() != '/')
            skip(lineNo, "путь к устройству должен начинаться с /");
        else
            overrides_[index] = std::string(device);
    }
    if (in.bad())
        messages_.push_back(name + ": ошибка чтения файла");
    // One good entry is enough despite skipped lines; a file of blanks and comments also passes,
    // having no messages.
    readable_ = !overrides_.empty() || messages_.empty();
}

std::string PortMap::device(int index) const
{
    if (index < 1 || index > MaxIndex)
        return {};
    if (const auto it = overrides_.find(index); it != overrides_.end())
        return it->second;
    // Index 35 falls in the range starting at 33, giving "/dev/rfcomm2"; 73 matches no range and
    // gives an empty path.
    for (const PortRange& range : DefaultRanges) {
        if (index >= range.first && index < range.first + range.count)
            return range.device + std::to_string(index - range.first);
    }
    return {};
}

std::string PortMap::itemText(int index)
{
    if (index == 0)
        return "AUTO";
    if (index < 1 || index > MaxIndex)
        return {};
    return "COM" + std::to_string(index);
}

const std::vector<std::string>& PortMap::messages() const
{
    return messages_;
}
