/*
 * Plays an ELM327 adapter towards a tester. receive() echoes the incoming bytes and gathers them
 * into a line; at the carriage return process() passes it to command() when it starts with AT, or
 * to request() when it is hex. command() changes the settings that request(), the line builders
 * and reply() read. request() asks the addressed unit over K-Line or CAN, lets an armed fault
 * alter the outcome, and sends each frame as text. K-Line needs a started session, so request()
 * runs busInit() itself when busUp_ is not set.
 */
#include "sim/ElmPeer.h"

#include "sim/Hex.h"
#include "sim/KLinePeer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// receive() stores one character more than this, so process() can tell an overlong line (101 held)
// from one of exactly 100.
constexpr size_t MaxLine = 100;
constexpr size_t ShortMessage = 7; // data bytes allowed per message without ATAL

// receive() has already dropped the spaces, so "22 F1 90" arrives as "22F190". An odd digit count
// makes no whole bytes and is refused.
bool hexText(const std::string& s)
{
    return !s.empty() && s.size() % 2 == 0 &&
           std::all_of(s.begin(), s.end(), [](char c) { return SimHex::digit(c) >= 0; });
}

bool startsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// A hex argument of the given digit count after the command letters, or -1.
long hexArg(const std::string& cmd, size_t from, size_t digits)
{
    // The exact length keeps the forms of one command apart: "SHC133F1" passes only when six
    // digits are asked for, "SH7E0" only with three.
    if (cmd.size() != from + digits)
        return -1;
    long v = 0;
    for (size_t i = from; i < cmd.size(); ++i) {
        int d = SimHex::digit(cmd[i]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

ElmPeer::ElmPeer(SimCore& core) : core_(core)
{
    // header_ has no initial value in the class, yet requests index header_[1], so its three bytes
    // must be set here.
    reset();
}

// Leaves line_ and lastLine_ alone, so an empty line after ATZ repeats ATZ. With busUp_ cleared,
// the next K-Line request starts the session again.
void ElmPeer::reset()
{
    echo_ = true;
    spaces_ = true;
    headers_ = false;
    linefeeds_ = false;
    allowLong_ = false;
    protocol_ = '0';
    header_ = {0xC1, 0x33, 0xF1};
    canHeader_ = 0x7DF;
    canFilter_ = -1;
    busUp_ = false;
}

void ElmPeer::receive(const uint8_t* data, size_t n, TimePoint now)
{
    core_.stats.bytesIn += n;
    // A byte from the tester stops what the adapter still had to pass on from a unit.
    if (n > 0)
        core_.supersedeAnswers(now);
    for (size_t i = 0; i < n; ++i) {
        char c = char(data[i]);
        // The echo precedes the processing of the line, so ATE0 is itself still echoed, carriage
        // return included.
        if (echo_)
            core_.send(c == '\r' && linefeeds_ ? std::vector<uint8_t>{'\r', '\n'}
                                               : std::vector<uint8_t>{data[i]},
                       now);
        if (c == '\r') {
            std::string line;
            line.swap(line_);
            process(line, now);
        } else if (c != ' ' && c != '\n' && uint8_t(c) >= 0x20 && line_.size() <= MaxLine) {
            // Control characters match neither branch and vanish, while the unsigned cast keeps
            // bytes from 0x80 up. Text past the limit is only counted as stray.
            line_ += char(std::toupper(uint8_t(c)));
        } else if (uint8_t(c) >= 0x20 && c != ' ') {
            ++core_.stats.strayBytes;
        }
    }
}

// With linefeeds off, {"OK"} goes out as "OK\r\r>" and an empty list as "\r>". A frame that others
// follow is sent without the prompt.
void ElmPeer::reply(const Lines& lines, TimePoint at, bool prompt, bool unitAnswer)
{
    const std::string eol = linefeeds_ ? "\r\n" : "\r";
    std::string text;
    for (const std::string& l : lines)
        text += l + eol;
    if (prompt)
        text += eol + ">";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    if (unitAnswer)
        core_.sendAnswer(bytes, at);
    else
        core_.send(bytes, at);
}

std::string ElmPeer::hex(const std::vector<uint8_t>& bytes) const
{
    return SimHex::format(bytes, spaces_ ? ' ' : 0);
}

void ElmPeer::process(const std::string& input, TimePoint now)
{
    std::string line = input.empty() ? lastLine_ : input; // an empty line repeats the last command
    if (line.empty()) {
        reply({}, now);
        return;
    }
    if (line.size() > MaxLine) {
        reply({"?"}, now);
        return;
    }
    // Set after the length check, so an overlong line does not replace the command that an empty
    // line repeats.
    lastLine_ = line;
    if (startsWith(line, "AT")) {
        ++core_.stats.atCommands;
        core_.commands.push_back(line);
        command(line.substr(2), now);
    } else if (hexText(line)) {
        std::vector<uint8_t> payload;
        SimHex::parse(line, payload);
        request(payload, now);
    } else {
        reply({"?"}, now);
    }
}

void ElmPeer::command(const std::string& cmd, TimePoint now)
{
    // Checked before the known commands, so an option can switch off one that is handled below.
    // Entries are prefixes without AT: "S" refuses SP6, SH and S0 alike. An empty entry would
    // match every command, hence the skip.
    for (const std::string& refused : core_.options().elmUnsupported)
        if (!refused.empty() && startsWith(cmd, refused.c_str())) {
            reply({"?"}, now);
            return;
        }
    const std::string id = "ELM327 " + core_.options().elmVersion;
    const Lines ok{"OK"};
    auto flag = [&](const char* name, bool& target) {
        if (cmd == std::string(name) + "0" || cmd == std::string(name) + "1") {
            target = cmd.back() == '1';
            return true;
        }
        return false;
    };
    // Takes the value of switches that are answered with OK but change nothing here.
    bool dummy = false;
    if (cmd == "Z" || cmd == "WS") {
        reset();
        reply({"", id}, now);
    } else if (cmd == "D") {
        reset();
        reply(ok, now);
    } else if (cmd == "I") {
        reply({id}, now);
    } else if (cmd == "@1") {
        reply({"OBDII to RS232 Interpreter"}, now);
    } else if (cmd == "RV") {
        reply({"12.6V"}, now);
    } else if (flag("E", echo_) || flag("L", linefeeds_) || flag("S", spaces_) || flag("H", headers_) ||
               flag("M", dummy) || flag("CAF", dummy) || flag("CFC", dummy) || flag("D", dummy) ||
               flag("KW", dummy)) {
        reply(ok, now);
    } else if (cmd == "AL" || cmd == "NL") {
        allowLong_ = cmd == "AL";
        reply(ok, now);
    } else if ((startsWith(cmd, "AT") && cmd.size() == 3 && cmd[2] >= '0' && cmd[2] <= '2') ||
               (hexArg(cmd, 2, 2) >= 0 && (startsWith(cmd, "ST") || startsWith(cmd, "SW"))) ||
               (startsWith(cmd, "IIA") && hexArg(cmd, 3, 2) >= 0) || startsWith(cmd, "PP") ||
               startsWith(cmd, "WM")) {
        reply(ok, now);
    } else if ((startsWith(cmd, "SP") || startsWith(cmd, "TP")) && cmd.size() >= 3 && cmd.size() <= 4 &&
               SimHex::digit(cmd.back()) >= 0 && SimHex::digit(cmd.back()) <= 0xC &&
               (cmd.size() == 3 || cmd[2] == 'A')) {
        // The last character is the protocol, so SP6 and SPA6 both store '6'. A session belongs to
        // the protocol it was started on, so it is dropped.
        protocol_ = cmd.back();
        busUp_ = false;
        reply(ok, now);
    } else if (startsWith(cmd, "SH") && hexArg(cmd, 2, 6) >= 0) {
        long h = hexArg(cmd, 2, 6);
        // C133F1 splits into C1, 33 and F1; K-Line requests take the unit address from the middle
        // byte. The three-digit form below sets the CAN id and leaves these bytes as they are.
        header_ = {uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
        reply(ok, now);
    } else if (startsWith(cmd, "SH") && hexArg(cmd, 2, 3) >= 0) {
        canHeader_ = int(hexArg(cmd, 2, 3));
        reply(ok, now);
    } else if (startsWith(cmd, "CRA") && (hexArg(cmd, 3, 3) >= 0 || cmd.size() == 3)) {
        canFilter_ = cmd.size() == 3 ? -1 : int(hexArg(cmd, 3, 3));
        reply(ok, now);
    } else if (cmd == "PC") {
        busUp_ = false;
        reply(ok, now);
    } else if (cmd == "DP") {
        reply({canProtocol() ? "ISO 15765-4 (CAN 11/500)" : "ISO 14230-4 (KWP FAST)"}, now);
    } else if (cmd == "DPN") {
        reply({std::string(1, protocol_)}, now);
    } else if (cmd == "FI" || cmd == "SI") {
        fastInit(now);
    } else {
        reply({"?"}, now);
    }
}

// The explicit wake-up: a fault armed for StartCommunication (or for any request) can make it fail, or hold
// its reply back.
void ElmPeer::fastInit(TimePoint now)
{
    SimUnit* unit = core_.unit(header_[1]);
    auto fault =
        core_.takeFault(header_[1], {0x81},
                        {FaultKind::NoEcho, FaultKind::Close, FaultKind::ErrorWord, FaultKind::NoAnswer,
                         FaultKind::Negative, FaultKind::Garbage, FaultKind::Hold});
    auto at = now + std::chrono::milliseconds(core_.p2Ms(unit));
    // WrongEcho stands for "no fault": it is not in the list above, and no branch below acts on
    // it.
    const FaultKind kind = fault ? fault->kind : FaultKind::WrongEcho;
    const SimCore::HeldBack held(core_, kind == FaultKind::Hold);
    // NoAnswer, Negative and Garbage all end in the ERROR text of the last reply. The && chain
    // then skips busInit(), so the unit is not asked and busUp_ keeps its value. A CAN protocol
    // takes the same way out.
    const bool failed = fault && kind != FaultKind::Hold;
    if (kind == FaultKind::NoEcho)
        return;
    if (kind == FaultKind::Close)
        core_.closeAt(at, true);
    else if (kind == FaultKind::ErrorWord)
        reply({fault->text.empty() ? "BUS ERROR" : fault->text}, at);
    else
        reply({!failed && !canProtocol() && busInit(unit, now) ? "BUS INIT: ...OK" : "BUS INIT: ...ERROR"},
              at);
}

bool ElmPeer::busInit(SimUnit* unit, TimePoint now)
{
    if (!unit)
        return false;
    SimUnit::Frames frames = unit->answer({0x81}, now, true, true);
    // 0xC1 is the positive reply to service 0x81 (0x81 + 0x40). Only the last frame decides, so
    // frames ahead of it do not count as a refusal.
    busUp_ = !frames.empty() && !frames.back().empty() && frames.back()[0] == 0xC1;
    return busUp_;
}

ElmPeer::Lines ElmPeer::kLineLines(const SimUnit& unit, const std::vector<uint8_t>& payload) const
{
    if (!headers_)
        return {hex(payload)};
    return {hex(KLinePeer::frame(unit.address(), payload, unit.def().longFrames))};
}

// ISO-TP as the ELM327 shows it: one line for a single frame; else the length, then "0:", "1:" ... lines.
ElmPeer::Lines ElmPeer::canLines(const SimUnit& unit, const std::vector<uint8_t>& payload) const
{
    char id[16];
    std::snprintf(id, sizeof id, "%03X", unit.def().canAnswerId & 0x7FF);
    const std::string sep = spaces_ ? " " : "";
    if (payload.size() <= 7) {
        // Filled with the length, then overwritten from index 1, which leaves the length in front:
        // 41 0C becomes 02 41 0C.
        std::vector<uint8_t> f(payload.size() + 1, uint8_t(payload.size()));
        std::copy(payload.begin(), payload.end(), f.begin() + 1);
        return {headers_ ? id + sep + hex(f) : hex(payload)};
    }
    Lines lines;
    char len[24];
    std::snprintf(len, sizeof len, "%03zX", payload.size());
    if (!headers_)
        lines.push_back(len);
    size_t pos = 0;
    for (int index = 0; pos < payload.size(); ++index) {
        // The first frame carries 6 data bytes, the others up to 7. A payload of 20 bytes is cut
        // into 6, 7 and 7: with headers the lines start with 10 14, 21 and 22 after the id;
        // without, "014" comes first, then "0:", "1:" and "2:". The index wraps after 15, so 2F is
        // followed by 20.
        size_t take = std::min<size_t>(index == 0 ? 6 : 7, payload.size() - pos);
        std::vector<uint8_t> chunk(payload.begin() + long(pos), payload.begin() + long(pos + take));
        pos += take;
        if (headers_) {
            std::vector<uint8_t> pci =
                index == 0
                    ? std::vector<uint8_t>{uint8_t(0x10 | (payload.size() >> 8)), uint8_t(payload.size())}
                    : std::vector<uint8_t>{uint8_t(0x20 | (index & 15))};
            pci.insert(pci.end(), chunk.begin(), chunk.end());
            lines.push_back(id + sep + hex(pci));
        } else {
            lines.push_back(std::string(1, "0123456789ABCDEF"[index & 15]) + ":" + sep + hex(chunk));
        }
    }
    return lines;
}

void ElmPeer::request(const std::vector<uint8_t>& payload, TimePoint now)
{
    ++core_.stats.frames;
    const bool can = canProtocol();
    SimRequest req;
    req.time = now;
    req.payload = payload;
    req.unit = can ? canHeader_ : header_[1];
    SimUnit* unit = can ? core_.canUnit(canHeader_) : core_.unit(header_[1]);
    // A unit whose answer id the filter does not let through is treated as absent and is not
    // asked.
    if (unit && can && canFilter_ >= 0 && canFilter_ != unit->def().canAnswerId)
        unit = nullptr;
    auto at = now + std::chrono::milliseconds(core_.p2Ms(unit));

    // Seven bytes pass, eight need ATAL. The refusal is logged as a request but comes before
    // takeFault(), so an armed fault is not spent on it.
    if (!allowLong_ && payload.size() > ShortMessage) {
        core_.requests.push_back(req);
        reply({"?"}, now);
        return;
    }
    Lines lines;
    // The implicit session start also precedes takeFault(). On success its OK line stays in lines
    // and goes out ahead of the first answer; on failure the request itself never reaches the
    // unit.
    if (!can && !busUp_) {
        if (!busInit(unit, now)) {
            core_.requests.push_back(req);
            ++core_.stats.unanswered;
            reply({"BUS INIT: ...ERROR"}, at);
            return;
        }
        lines.push_back("BUS INIT: ...OK");
    }

    auto fault = core_.takeFault(req.unit, payload);
    const FaultKind kind = fault ? fault->kind : FaultKind::WrongEcho; // no echo to change on an ELM327
    const SimCore::HeldBack held(core_, kind == FaultKind::Hold);
    // The unit is asked even when a fault then drops or replaces its answer.
    SimUnit::Frames answers = unit ? unit->answer(payload, now, true, false) : SimUnit::Frames{};
    const uint8_t service = payload.empty() ? 0 : payload[0];
    if (kind == FaultKind::NoAnswer)
        answers.clear();
    if (kind == FaultKind::Negative)
        answers = {negativeAnswer(service, uint8_t(fault->value ? fault->value : 0x22))};
    // Code 0x78 means "response pending". A value of 3 puts three such frames before the real
    // answer; a missing answer stays missing.
    if (kind == FaultKind::Pending && !answers.empty())
        answers.insert(answers.begin(), size_t(std::max(1, fault->value)), negativeAnswer(service, 0x78));
    // Cuts the last frame only: to the given number of bytes, or without one to half, so 5 bytes
    // become 2.
    if (kind == FaultKind::Truncate && !answers.empty()) {
        auto& last = answers.back();
        last.resize(fault->value > 0 ? std::min<size_t>(size_t(fault->value), last.size()) : last.size() / 2);
    }
    req.answered = !answers.empty();
    core_.stats.unanswered += req.answered ? 0 : 1;
    core_.requests.push_back(req);

    switch (kind) {
    // Not even the prompt is sent, so the tester has to run into its own time-out.
    case FaultKind::NoEcho:
        return;
    case FaultKind::Close:
        core_.closeAt(at, true);
        return;
    case FaultKind::ErrorWord:
        lines.push_back(fault->text.empty() ? "BUS ERROR" : fault->text);
        reply(lines, at);
        return;
    case FaultKind::Garbage: {
        std::string junk = fault->text.empty() ? "\x13\xFF#~\x01 9" : fault->text;
        core_.send(std::vector<uint8_t>(junk.begin(), junk.end()), at);
        // Ends the raw junk with a line ending and the prompt, so the tester can go on with the
        // next command.
        reply({}, at);
        return;
    }
    default:
        break;
    }
    if (answers.empty()) {
        lines.push_back("NO DATA");
        reply(lines, at);
        return;
    }
    // Every frame but the last goes out on its own, as the unit sends it (pending answers).
    for (size_t i = 0; i < answers.size(); ++i) {
        Lines frameLines = can ? canLines(*unit, answers[i]) : kLineLines(*unit, answers[i]);
        lines.insert(lines.end(), frameLines.begin(), frameLines.end());
        const bool last = i + 1 == answers.size();
        if (last && kind == FaultKind::BadChecksum)
            lines.back() += " <DATA ERROR";
        // Only the last frame brings the prompt, which tells the tester that nothing more follows.
        // Clearing lines afterwards keeps the session start text and earlier frames from being
        // sent twice.
        reply(lines, at, last, true);
        lines.clear();
        core_.stats.answers += 1;
        at += std::chrono::milliseconds(core_.options().pendingDelayMs);
    }
}
