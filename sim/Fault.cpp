/*
 * Reads a fault definition from one line of text and decides whether it applies to a request.
 * parseFault() takes out a quoted text first, then reads the kind with its optional "=value", then
 * the options, as in "pending=2 count 3 unit 10 when 22". The prefixes it stores are what
 * matches() later compares with the payload.
 */
#include "sim/Fault.h"

#include "sim/Hex.h"

#include <array>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// The array size must equal the number of rows: a spare entry would hold a null name, which
// parseFault() compares with a string.
constexpr std::array<std::pair<FaultKind, const char*>, 13> Names{{
    {FaultKind::NoAnswer, "noanswer"},
    {FaultKind::NoEcho, "noecho"},
    {FaultKind::WrongEcho, "wrongecho"},
    {FaultKind::BadChecksum, "badchecksum"},
    {FaultKind::Truncate, "truncate"},
    {FaultKind::Pending, "pending"},
    {FaultKind::Garbage, "garbage"},
    {FaultKind::ErrorWord, "error"},
    {FaultKind::Negative, "negative"},
    {FaultKind::Close, "close"},
    {FaultKind::Gap, "gap"},
    {FaultKind::Source, "source"},
    {FaultKind::Hold, "hold"},
}};

// Accepts 0 to 1000000 and leaves out untouched otherwise. Trailing characters as in "12x" fail
// the end check, and an overflow fails the limit because strtol then returns its largest value.
bool parseNumber(const std::string& text, int base, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, base);
    if (*end != 0 || v < 0 || v > 1000000)
        return false;
    out = int(v);
    return true;
}

// A negative entry matches any byte: {22, -1, 90} fits 22 F1 90 but not 22 F1 91. An empty prefix
// fits every payload.
bool startsWith(const std::vector<uint8_t>& payload, const std::vector<int>& prefix)
{
    if (prefix.size() > payload.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (prefix[i] >= 0 && prefix[i] != payload[i])
            return false;
    return true;
}

// The bytes after "when" or "unless", up to the end.
bool parsePrefix(std::istringstream& in, const std::string& word, std::vector<int>& out, std::string& error)
{
    std::string b;
    while (in >> b) {
        const int v = b == "??" ? -1 : SimHex::byteToken(b);
        if (v < -1 || (v < 0 && b != "??")) {
            error = "bad byte '" + b + "' after " + word;
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// The prefixes after "unless", up to the end, separated by commas.
bool parseUnless(std::istringstream& in, std::vector<std::vector<int>>& out, std::string& error)
{
    std::string rest;
    std::getline(in, rest);
    std::istringstream items(rest);
    std::string item;
    // "22 F1, 3E" gives two prefixes, {22, F1} and {3E}. A blank item leaves an empty prefix,
    // which matches() skips.
    while (std::getline(items, item, ',')) {
        std::istringstream bytes(item);
        out.emplace_back();
        if (!parsePrefix(bytes, "unless", out.back(), error))
            return false;
    }
    return true;
}

} // namespace

bool FaultDef::matches(int unitAddress, const std::vector<uint8_t>& payload) const
{
    if (unit >= 0 && unit != unitAddress)
        return false;
    // An exception outranks "when". Empty prefixes are skipped because they would fit every
    // payload and turn the fault off.
    for (const std::vector<int>& prefix : unless)
        if (!prefix.empty() && startsWith(payload, prefix))
            return false;
    return startsWith(payload, when);
}

const char* faultName(FaultKind kind)
{
    for (auto& [k, name] : Names)
        if (k == kind)
            return name;
    return "?";
}

bool parseFault(std::string_view text, FaultDef& out, std::string& error)
{
    // Clears what an earlier parse left. After a failure out may be partly filled, so use it only
    // when true is returned.
    out = FaultDef();
    std::string s(text);
    // The value may be a quoted text with blanks: take it out before splitting.
    std::string quoted;
    if (auto q = s.find('"'); q != std::string::npos) {
        auto q2 = s.find('"', q + 1);
        if (q2 == std::string::npos) {
            error = "unterminated quote";
            return false;
        }
        quoted = s.substr(q + 1, q2 - q - 1);
        // error="BUS BUSY" count 2 shrinks to error= count 2, so the blank inside the quotes
        // cannot split the text into words.
        s.erase(q, q2 - q + 1);
    }
    std::istringstream in(s);
    std::string kind;
    if (!(in >> kind)) {
        error = "fault kind missing";
        return false;
    }
    std::string value;
    if (auto eq = kind.find('='); eq != std::string::npos) {
        value = kind.substr(eq + 1);
        kind.erase(eq);
    }
    bool known = false;
    for (auto& [k, name] : Names)
        if (kind == name) {
            out.kind = k;
            known = true;
        }
    if (!known) {
        error = "unknown fault '" + kind + "'";
        return false;
    }
    if (out.kind == FaultKind::ErrorWord || out.kind == FaultKind::Garbage)
        out.text = quoted.empty() ? value : quoted;
    else if (!value.empty()) {
        // These two values are bytes and read as hex: negative=31 gives 0x31, while pending=10
        // gives ten.
        int base = out.kind == FaultKind::Negative || out.kind == FaultKind::Source ? 16 : 10;
        if (!parseNumber(value, base, out.value)) {
            error = "bad value '" + value + "'";
            return false;
        }
    }
    std::string word;
    while (in >> word) {
        if (word == "always") {
            out.count = -1;
        } else if (word == "count") {
            std::string n;
            // Zero is refused, and parseNumber() takes no minus sign, so -1 can only come from
            // "always".
            if (!(in >> n) || !parseNumber(n, 10, out.count) || out.count == 0) {
                error = "count needs a number from 1";
                return false;
            }
        } else if (word == "unit") {
            std::string a;
            if (!(in >> a) || (out.unit = SimHex::byteToken(a)) < 0) {
                error = "unit needs a hex address";
                return false;
            }
        } else if (word == "when") {
            // Reads to the end of the text, so "when" has to be the last option and cannot be
            // followed by "unless".
            if (!parsePrefix(in, word, out.when, error))
                return false;
        } else if (word == "unless") {
            if (!parseUnless(in, out.unless, error))
                return false;
        } else {
            error = "unexpected '" + word + "'";
            return false;
        }
    }
    return true;
}
