/*
 * Reads scenario text into unit definitions and computes the answer bytes their rules describe.
 * load() reads a file and hands it to parse(), which splits each line into tokens and sends it on
 * as a unit header, a fault, a rule (it has a "->" token) or a directive; all but the header apply
 * to the latest unit. The helpers report failure by false and an error text, to which parse() adds
 * the line number. Later, Rule::matches() tests a request and render() builds an answer from the
 * parsed template, using ValueSource::valueAt() for changing values.
 */
#include "sim/Scenario.h"

#include "decode/SeedKey.h"
#include "sim/Hex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

// Splits a line into tokens; "quoted text" (with an optional /N) and {braced groups} stay whole.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error)
{
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // '\r' counts as a blank, so lines ending in CR LF read the same as those ending in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a token could; a '#' inside a token or quotes belongs to it.
        if (c == '#')
            break;
        size_t start = i;
        if (c == '"' || c == '{') {
            char close = c == '"' ? '"' : '}';
            // The first closing mark ends the group: there is no escape for a quote and no nesting
            // of braces.
            size_t end = line.find(close, i + 1);
            if (end == std::string::npos) {
                error = std::string("missing ") + close;
                return false;
            }
            i = end + 1;
        }
        // Takes a plain word, or whatever is glued to a group's end, so "ABC"/10 stays one token.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return true;
}

bool toDouble(const std::string& s, double& out)
{
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be a number: "12x" and an empty text fail. out is overwritten even then.
    return !s.empty() && *end == 0;
}

bool toInt(const std::string& s, int base, long& out)
{
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, base);
    return !s.empty() && *end == 0;
}

bool parseSource(const std::string& token, ValueSource& src, std::string& error)
{
    // Drops the braces, so the stream holds the shape's name followed by its numbers.
    std::istringstream in(token.substr(1, token.size() - 2));
    std::string shape;
    in >> shape;
    // "sine16be" sets a two-byte width and high byte first, then goes on as "sine".
    if (shape.ends_with("16be")) {
        src.width = 2;
        src.bigEndian = true;
        shape.resize(shape.size() - 4);
    } else if (shape.ends_with("16")) {
        src.width = 2;
        shape.resize(shape.size() - 2);
    }
    static const std::pair<const char*, ValueSource::Shape> shapes[] = {
        {"sine", ValueSource::Shape::Sine},     {"ramp", ValueSource::Shape::Ramp},
        {"saw", ValueSource::Shape::Saw},       {"square", ValueSource::Shape::Square},
        {"random", ValueSource::Shape::Random},
    };
    bool known = false;
    for (auto& [name, s] : shapes)
        if (shape == name) {
            src.shape = s;
            known = true;
        }
    std::vector<std::string> args;
    for (std::string a; in >> a;)
        args.push_back(a);
    // Random has no period; it keeps the default one, which passes the check below.
    size_t need = src.shape == ValueSource::Shape::Random ? 2 : 3;
    if (!known || args.size() != need) {
        error = "bad value source " + token;
        return false;
    }
    long lo, hi;
    // Base 0 takes decimal or 0x numbers here, whereas plain answer bytes are always two hex
    // digits. The period must be positive because valueAt() divides by it.
    if (!toInt(args[0], 0, lo) || !toInt(args[1], 0, hi) || (need == 3 && !toDouble(args[2], src.period)) ||
        src.period <= 0) {
        error = "bad numbers in " + token;
        return false;
    }
    src.lo = double(lo);
    src.hi = double(hi);
    return true;
}

bool parseAnswer(const std::vector<std::string>& tokens, size_t from, size_t to, AnswerTemplate& out,
                 std::string& error)
{
    // Handles tokens from up to but not including to, so one token list can hold several answers.
    for (size_t i = from; i < to; ++i) {
        const std::string& t = tokens[i];
        AnswerItem item;
        if (t[0] == '"') {
            size_t close = t.find('"', 1);
            std::string text = t.substr(1, close - 1);
            if (close + 1 < t.size()) {
                long width;
                if (t[close + 1] != '/' || !toInt(t.substr(close + 2), 10, width) || width < 0 ||
                    width > 255) {
                    error = "bad text width in " + t;
                    return false;
                }
                // Pads with zero bytes or cuts: "AB"/4 gives 41 42 00 00 and "ABCD"/2 gives 41 42.
                text.resize(size_t(width), '\0');
            }
            for (char c : text)
                out.push_back(AnswerItem{AnswerItem::Kind::Byte, uint8_t(c), 0, {}});
            continue;
        }
        if (t[0] == '{') {
            item.kind = AnswerItem::Kind::Source;
            if (!parseSource(t, item.source, error))
                return false;
        } else if (t[0] == '$') {
            // The index counts from 0, so $0 is the request's first payload byte. Whether the
            // request is long enough is settled in render().
            long index;
            if (!toInt(t.substr(1), 10, index) || index < 0 || index > 255) {
                error = "bad request byte " + t;
                return false;
            }
            item.kind = AnswerItem::Kind::RequestByte;
            item.index = int(index);
        } else {
            int b = SimHex::byteToken(t);
            if (b < 0) {
                error = "bad answer byte '" + t + "'";
                return false;
            }
            item.byte = uint8_t(b);
        }
        out.push_back(item);
    }
    // Also catches a ';' with nothing before or after it, and a text of width 0 standing alone.
    if (out.empty()) {
        error = "empty answer";
        return false;
    }
    return true;
}

bool parseRule(std::vector<std::string> tokens, size_t arrow, Rule& rule, std::string& error)
{
    // Flags are taken off the end first, so that the answer parser never sees them. The size limit
    // protects the arrow, which starts with '-' too, and inserting at the front keeps the order as
    // written.
    while (tokens.size() > arrow + 1 && (tokens.back()[0] == '+' || tokens.back()[0] == '-')) {
        rule.setFlags.insert(rule.setFlags.begin(), {tokens.back().substr(1), tokens.back()[0] == '+'});
        tokens.pop_back();
    }
    size_t first = 0;
    for (; first < arrow && tokens[first][0] == '?'; ++first) {
        const bool set = tokens[first].size() < 2 || tokens[first][1] != '!';
        // "?NAME" loses one character and asks for a set flag, "?!NAME" loses two and asks for a
        // clear one.
        rule.needFlags.emplace_back(tokens[first].substr(set ? 1 : 2), set);
    }
    for (size_t i = first; i < arrow; ++i) {
        const std::string& t = tokens[i];
        // Elsewhere than at the end, "*" falls through to the byte test and is refused.
        if (t == "*" && i + 1 == arrow) {
            rule.openEnd = true;
        } else if (t == "??") {
            rule.pattern.push_back(-1);
        } else if (int b = SimHex::byteToken(t); b >= 0) {
            rule.pattern.push_back(b);
        } else {
            error = "bad request byte '" + t + "'";
            return false;
        }
    }
    if (rule.pattern.empty()) {
        error = "empty request";
        return false;
    }
    // The rule is kept with no answers, so it can still match a request; flags after "none" are
    // already stored.
    if (arrow + 2 == tokens.size() && tokens[arrow + 1] == "none")
        return true;
    size_t start = arrow + 1;
    // Runs one step past the last token so that the final answer needs no ';'. In "21 01 -> 61 01
    // ; 61 02" the arrow is token 2, and the answers are tokens 3 to 4 and 6 to 7.
    for (size_t i = start; i <= tokens.size(); ++i) {
        if (i == tokens.size() || tokens[i] == ";") {
            AnswerTemplate answer;
            if (!parseAnswer(tokens, start, i, answer, error))
                return false;
            rule.answers.push_back(std::move(answer));
            start = i + 1;
        }
    }
    return true;
}

bool securityFromFile(const std::string& code, const std::string& path, SecurityDef& out, std::string& error)
{
    auto entries = SeedKey::loadFile(path);
    long unitCode;
    // The unit code is decimal, and one that the file does not list is an error.
    if (!toInt(code, 10, unitCode) || !entries.count(int(unitCode))) {
        error = "no valid line for unit code " + code + " in " + path;
        return false;
    }
    out.accessCode = entries[int(unitCode)].accessCode;
    out.algorithm = entries[int(unitCode)].algorithm;
    return true;
}

// Handles one directive of the current unit; false with an error when it is not valid.
bool directive(const std::vector<std::string>& t, const std::string& baseDir, UnitDef& u, std::string& error)
{
    // Each branch checks the word, the number of arguments and mostly their range together, so "p2
    // 9000" ends in the last branch as malformed, not as a special case.
    const std::string& d = t[0];
    long n;
    // 11-bit identifiers end at 0x7FF. The first is stored before the second is checked, which
    // does no harm because parse() drops the new units on any error.
    if (d == "can" && t.size() == 3 && toInt(t[1], 16, n) && n >= 0 && n < 0x800) {
        u.canRequestId = int(n);
        if (!toInt(t[2], 16, n) || n < 0 || n >= 0x800)
            return error = "bad CAN identifier", false;
        u.canAnswerId = int(n);
    } else if (d == "p2" && t.size() == 2 && toInt(t[1], 10, n) && n >= 0 && n <= 5000) {
        u.p2Ms = int(n);
    } else if (d == "session" && t.size() == 2 && (t[1] == "strict" || t[1] == "open")) {
        u.strictSession = t[1] == "strict";
    } else if (d == "session-timeout" && t.size() == 2 && toInt(t[1], 10, n) && n >= 0) {
        u.sessionTimeoutMs = int(n);
    } else if (d == "long-frames" && t.size() == 1) {
        u.longFrames = true;
    } else if (d == "unknown" && t.size() == 2 && (t[1] == "silent" || t[1] == "negative")) {
        u.silentUnknown = t[1] == "silent";
    } else if (d == "security" && (t.size() == 2 || t.size() == 3)) {
        std::string file = t.size() == 3 ? t[2] : "seedkey.cfg";
        // A relative name is looked up beside the scenario, an absolute one is taken as it stands.
        if (!file.starts_with('/'))
            file = baseDir + "/" + file;
        SecurityDef s;
        if (!securityFromFile(t[1], file, s, error))
            return false;
        // Carries over a seed set earlier, which replacing the whole definition would lose.
        s.fixedSeed = u.security ? u.security->fixedSeed : std::nullopt;
        u.security = s;
    } else if (d == "security-code" && t.size() == 3) {
        // The key file's own line parser checks the arguments; of its result only the access code
        // and the algorithm are kept.
        auto e = SeedKey::parseLine("31 " + t[1] + " " + t[2]);
        if (!e)
            return error = "security-code needs 16 hex digits and a known algorithm", false;
        SecurityDef s{e->accessCode, e->algorithm, u.security ? u.security->fixedSeed : std::nullopt};
        u.security = s;
    } else if (d == "seed" && t.size() == 2 && t[1].size() == 8 && toInt(t[1], 16, n)) {
        // The seed is stored inside the security definition, so one must exist by now.
        if (!u.security)
            return error = "seed before security", false;
        u.security->fixedSeed = uint32_t(n);
    } else {
        error = "unknown or malformed directive '" + d + "'";
        return false;
    }
    return true;
}

} // namespace

long ValueSource::valueAt(double t, double r) const
{
    // The position within the current period, from 0 up to but not including 1 for t >= 0.
    double phase = std::fmod(t / period, 1.0);
    double f = 0;
    switch (shape) {
    case Shape::Sine:
        // Starts at lo, reaches hi after half a period and returns.
        f = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase);
        break;
    case Shape::Ramp:
        // With lo 0, hi 100 and period 10, t = 7.5 gives phase 0.75, f = 0.5 and the value 50, on
        // the way down.
        f = phase < 0.5 ? phase * 2 : 2 - phase * 2;
        break;
    case Shape::Saw:
        f = phase;
        break;
    case Shape::Square:
        f = phase < 0.5 ? 0 : 1;
        break;
    case Shape::Random:
        f = r;
        break;
    }
    return std::lround(lo + (hi - lo) * f);
}

bool Rule::matches(const std::vector<uint8_t>& request) const
{
    // Checked before the loop, which would otherwise read past a short request. With an open end
    // the extra bytes may be none: "21 *" matches 21 as well as 21 01.
    if (request.size() < pattern.size() || (!openEnd && request.size() != pattern.size()))
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] >= 0 && pattern[i] != request[i])
            return false;
    return true;
}

namespace Scenario {

bool parse(const std::string& text, const std::string& baseDir, std::vector<UnitDef>& units,
           std::string& error)
{
    std::istringstream in(text);
    std::string line;
    UnitDef* unit = nullptr;
    // Units already in the list belong to the caller: they survive an error and do not count as
    // units of this text.
    size_t firstNew = units.size();
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> t;
        std::string why;
        bool ok = tokenize(line, t, why);
        if (ok && !t.empty()) {
            if (t[0] == "unit") {
                int a = t.size() >= 2 ? SimHex::byteToken(t[1]) : -1;
                if (a < 0) {
                    why = "unit needs a hex address";
                    ok = false;
                } else {
                    units.push_back(UnitDef());
                    // push_back may move the units, so the pointer is taken anew each time.
                    unit = &units.back();
                    unit->address = uint8_t(a);
                    for (size_t i = 2; i < t.size(); ++i)
                        unit->name += (i > 2 ? " " : "") + t[i];
                }
            } else if (!unit) {
                why = "a unit line must come first";
                ok = false;
            } else if (t[0] == "fault") {
                FaultDef f;
                std::string args;
                // The tokens still have their quotes, so a quoted error text reaches parseFault()
                // whole.
                for (size_t i = 1; i < t.size(); ++i)
                    args += t[i] + " ";
                ok = parseFault(args, f, why);
                if (ok) {
                    // Replaces any unit named in the fault's text: a fault in a scenario applies
                    // to the unit it stands under.
                    f.unit = unit->address;
                    unit->faults.push_back(f);
                }
            } else if (auto arrow = std::find(t.begin(), t.end(), "->"); arrow != t.end()) {
                Rule rule;
                rule.line = number;
                ok = parseRule(t, size_t(arrow - t.begin()), rule, why);
                if (ok)
                    unit->rules.push_back(std::move(rule));
            } else {
                ok = directive(t, baseDir, *unit, why);
            }
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + why;
            units.resize(firstNew);
            return false;
        }
    }
    if (units.size() == firstNew) {
        error = "no unit in the scenario";
        return false;
    }
    return true;
}

bool load(const std::string& path, std::vector<UnitDef>& units, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    auto slash = path.rfind('/');
    // For "/a.txt" this is empty, and the "/" added in directive() leads back to the root.
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    if (!parse(s.str(), dir, units, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::vector<uint8_t> render(const AnswerTemplate& answer, const std::vector<uint8_t>& request, double t,
                            std::mt19937& rng)
{
    std::vector<uint8_t> out;
    std::uniform_real_distribution<double> r01(0.0, 1.0);
    for (const AnswerItem& item : answer) {
        switch (item.kind) {
        case AnswerItem::Kind::Byte:
            out.push_back(item.byte);
            break;
        case AnswerItem::Kind::RequestByte:
            // A request too short for the index gives 0, so the answer keeps its length.
            out.push_back(size_t(item.index) < request.size() ? request[size_t(item.index)] : 0);
            break;
        case AnswerItem::Kind::Source: {
            // One random number is drawn per source whatever its shape, and all sources of an
            // answer share the same t.
            long v = item.source.valueAt(t, r01(rng));
            // Keeps the low bits: 300 becomes 2C in one byte, and 0x1234 goes out as 34 12, or 12
            // 34 with the high byte first.
            uint8_t low = uint8_t(v), high = uint8_t(v >> 8);
            if (item.source.width == 1)
                out.push_back(low);
            else if (item.source.bigEndian)
                out.insert(out.end(), {high, low});
            else
                out.insert(out.end(), {low, high});
            break;
        }
        }
    }
    return out;
}

} // namespace Scenario
