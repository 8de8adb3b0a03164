/*
 * Reads the key file into a list with at most one entry per unit code. load takes in the whole
 * file and hands it to parse, which splits it into lines; parseLine either accepts a line
 * completely or rejects it. entry then searches the list, both for callers and for parse's own
 * duplicate check.
 */
#include "engine/decode/SeedKeyFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The pieces are views into line, so they are valid only as long as its text is.
std::vector<std::string_view> tokens(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank because the file is read in binary and split at
        // line feeds only.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool validName(std::string_view name)
{
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return !name.empty();
}

} // namespace

std::string SeedKeyFile::defaultPath(const std::string& programDir)
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(kEnvironmentOverride); env && *env)
        return env;
    return programDir + "INI/seedkey.cfg";
}

std::optional<SeedKeyEntry> SeedKeyFile::parseLine(std::string_view line)
{
    // Cut before splitting, so a comment may follow an entry; a line that is all comment has no
    // tokens left and fails the count below.
    if (size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    const std::vector<std::string_view> t = tokens(line);
    if (t.size() != 3)
        return std::nullopt;

    SeedKeyEntry e;
    // Compared as text, so a spelling such as 031 is rejected.
    if (t[0] == "31")
        e.UnitCode = 31;
    else if (t[0] == "32")
        e.UnitCode = 32;
    else
        return std::nullopt;

    // The loop below indexes 16 characters without further checks and relies on this length.
    if (t[1].size() != 16)
        return std::nullopt;
    for (size_t i = 0; i < 8; ++i) {
        const int hi = hexDigit(t[1][2 * i]);
        const int lo = hexDigit(t[1][2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // The first digit is the high half: 7F gives 7 × 16 + 15 = 127.
        e.AccessCode[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!validName(t[2]))
        return std::nullopt;
    e.Algorithm = std::string(t[2]);
    return e;
}

void SeedKeyFile::parse(std::string_view text)
{
    entries_.clear();
    size_t pos = 0;
    // When pos equals the size, one last empty line is parsed and rejected; pos then passes the
    // size and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        // The lookup among the entries stored so far makes the first valid line for a code win.
        if (std::optional<SeedKeyEntry> e = parseLine(text.substr(pos, end - pos)); e && !entry(e->UnitCode))
            entries_.push_back(std::move(*e));
        pos = end + 1;
    }
}

bool SeedKeyFile::load(const std::string& path)
{
    // Cleared before opening, so a failed load does not leave the entries of an earlier one.
    entries_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    parse(all.str());
    return true;
}

std::optional<SeedKeyEntry> SeedKeyFile::entry(int unitCode) const
{
    for (const SeedKeyEntry& e : entries_)
        if (e.UnitCode == unitCode)
            return e;
    return std::nullopt;
}
