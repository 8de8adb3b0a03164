/*
 * Reads access codes from a text file and computes keys from seeds. loadFile passes the whole text
 * to parseFile, which feeds it line by line to parseLine; that accepts only a unit, a code and a
 * known algorithm. computeKey works apart from the file, on the values it is given.
 */
#include "decode/SeedKey.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace SeedKey {

namespace {

uint32_t rotl(uint32_t v, int n)
{
    // n must stay within 1 to 31, since a shift by 32 is undefined.
    return (v << n) | (v >> (32 - n));
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as blanks because loadFile reads in binary mode, so CRLF lines
        // parse too.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<uint64_t> parseCode(std::string_view text)
{
    // Sixteen hex digits exactly fill 64 bits, so the shifts below lose nothing.
    if (text.size() != 16)
        return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return std::nullopt;
        v = (v << 4) | uint64_t(d);
    }
    return v;
}

} // namespace

bool knownAlgorithm(std::string_view algorithm)
{
    return algorithm == TestAlgorithm;
}

std::optional<uint32_t> computeKey(std::string_view algorithm, uint64_t accessCode, uint32_t seed)
{
    // Code 0x0000000100000002 with seed 0 gives 1 ^ 2 = 3, rotated to 0x180.
    if (algorithm == TestAlgorithm)
        return rotl(seed ^ uint32_t(accessCode >> 32) ^ uint32_t(accessCode), 7);
    return std::nullopt;
}

std::optional<Entry> parseLine(std::string_view line)
{
    if (auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    auto f = fields(line);
    if (f.size() != 3 || (f[0] != "31" && f[0] != "32") || !knownAlgorithm(f[2]))
        return std::nullopt;
    auto code = parseCode(f[1]);
    if (!code)
        return std::nullopt;
    return Entry{f[0] == "31" ? 31 : 32, *code, std::string(f[2])};
}

std::map<int, Entry> parseFile(std::string_view text)
{
    std::map<int, Entry> out;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without the npos case, nl + 1 would wrap to 0 and a last line without a newline would
        // repeat forever.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Rejected lines are skipped; of several valid lines for a unit the last wins.
        if (auto e = parseLine(line))
            out[e->unitCode] = *e;
    }
    return out;
}

std::map<int, Entry> loadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return parseFile(s.str());
}

void accessCodeBytes(uint64_t accessCode, uint8_t out[8])
{
    // Highest byte first: shift 56 for out[0], 0 for out[7].
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(accessCode >> (56 - 8 * i));
}

} // namespace SeedKey
