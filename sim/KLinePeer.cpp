/*
 * Plays a plain K-Line adapter with units behind it: incoming bytes are gathered into frames, and
 * a whole frame is echoed and, if its checksum holds, put to the addressed unit. receive()
 * collects bytes in partial_ and arms the wake-up, handleFrame() settles echo, fault and
 * statistics, and answer() turns the unit's payloads into timed frames. Output goes through core_,
 * and an answer is timed from the end of the echo that core_ returned.
 */
#include "sim/KLinePeer.h"

#include <algorithm>

namespace {

using namespace std::chrono_literals;

constexpr uint8_t Tester = 0xF1;
constexpr uint8_t PendingCode = 0x78;
// A partial frame older than this is dropped: the program writes a request in one go.
constexpr auto FrameGap = 100ms;
constexpr int DefaultGapMs = 50;

bool wakeByte(uint8_t b)
{
    return b == 0x00 || b == 0xF0;
}

// A format byte with address information (physical or functional); 0xF0 is taken as the wake-up.
bool formatByte(uint8_t b)
{
    return (b & 0x80) != 0;
}

std::vector<uint8_t> junk(const FaultDef& f)
{
    if (!f.text.empty())
        return std::vector<uint8_t>(f.text.begin(), f.text.end());
    return {0x55, 0xAA, 0x13, 0x00, 0xFF, 0x3C};
}

} // namespace

uint8_t KLinePeer::checksum(const uint8_t* data, size_t n)
{
    unsigned sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += data[i];
    return uint8_t(sum);
}

std::vector<uint8_t> KLinePeer::frame(uint8_t unit, const std::vector<uint8_t>& payload, bool lengthByte)
{
    // The length must fit one byte, so a longer payload is cut to 255; above 63 it no longer fits
    // the format byte's low six bits and gets its own byte.
    size_t n = std::min<size_t>(payload.size(), 255);
    std::vector<uint8_t> f;
    if (lengthByte || n > 0x3F)
        f = {0x80, Tester, unit, uint8_t(n)};
    else
        f = {uint8_t(0x80 + n), Tester, unit};
    f.insert(f.end(), payload.begin(), payload.begin() + long(n));
    f.push_back(checksum(f.data(), f.size()));
    return f;
}

size_t KLinePeer::frameLength(const std::vector<uint8_t>& partial)
{
    // partial must hold at least one byte. 0x81 announces one payload byte, so 3 header bytes + 1
    // + checksum = 5, as in 81 10 F1 81 03.
    size_t len = partial[0] & 0x3F;
    if (len != 0)
        return 3 + len + 1;
    if (partial.size() < 4)
        return 0; // the length byte has not come yet
    return 4 + partial[3] + 1;
}

void KLinePeer::receive(const uint8_t* data, size_t n, TimePoint now)
{
    core_.stats.bytesIn += n;
    // Without this, the rest of a broken-off frame would swallow the start of the next one. Its
    // bytes are echoed here because a frame is otherwise echoed only when complete.
    if (!partial_.empty() && now - lastByte_ > FrameGap) {
        core_.stats.strayBytes += partial_.size();
        core_.echo(partial_, now);
        partial_.clear();
    }
    lastByte_ = now;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = data[i];
        // Tested only between frames; inside a frame 0x00 and 0xF0 are ordinary data.
        if (partial_.empty() && (!formatByte(b) || b == 0xF0)) {
            // Not the start of a frame: the line echoes it, and a wake-up byte arms the next
            // StartCommunication.
            if (wakeByte(b)) {
                wakeArmed_ = true;
                ++core_.stats.wakeups;
            } else {
                ++core_.stats.strayBytes;
            }
            core_.echo({b}, now);
            continue;
        }
        partial_.push_back(b);
        size_t len = frameLength(partial_);
        if (len != 0 && partial_.size() == len) {
            std::vector<uint8_t> raw;
            // Leaves partial_ empty, so further bytes of the same read start a new frame.
            raw.swap(partial_);
            handleFrame(raw, now);
        }
    }
}

void KLinePeer::handleFrame(const std::vector<uint8_t>& raw, TimePoint now)
{
    ++core_.stats.frames;
    // Answers still queued for an earlier request go first, before the new echo and answer take
    // their place on the line.
    core_.supersedeAnswers(now);
    const bool lengthByte = (raw[0] & 0x3F) == 0;
    SimRequest req;
    req.time = now;
    req.unit = raw[1];
    req.payload.assign(raw.begin() + (lengthByte ? 4 : 3), raw.end() - 1);
    req.checksumOk = checksum(raw.data(), raw.size() - 1) == raw.back();
    const bool startComm = !req.payload.empty() && req.payload[0] == 0x81;
    const bool breakAssumed = startComm && !wakeArmed_ && core_.options().invisibleBreak;
    req.woken = startComm && (wakeArmed_ || breakAssumed || !core_.options().requireWakeup);
    // Any complete frame uses up the wake-up, so it must be read above before it is cleared here.
    wakeArmed_ = false;

    // Taken before the checksum is judged, so a damaged request uses up a counted fault too.
    std::optional<FaultDef> fault = core_.takeFault(req.unit, req.payload);
    if (fault && fault->kind == FaultKind::NoEcho) {
        ++core_.stats.unanswered;
        core_.requests.push_back(req);
        return;
    }
    std::vector<uint8_t> echo = raw;
    // The assumed break appears in the echo as a leading 0x00, just as a real one would.
    if (breakAssumed) {
        echo.insert(echo.begin(), 0x00);
        ++core_.stats.wakeups;
    }
    // Only the echo is altered; the unit still gets the request as it came.
    if (fault && fault->kind == FaultKind::WrongEcho)
        echo.back() ^= 0x55;
    TimePoint echoEnd = core_.echo(echo, now);

    if (!req.checksumOk)
        ++core_.stats.badChecksums;
    SimUnit* unit = core_.unit(req.unit);
    if (fault && fault->kind == FaultKind::Close) {
        core_.closeAt(echoEnd + std::chrono::milliseconds(core_.p2Ms(unit)), true);
    } else if (req.checksumOk && unit) {
        req.answered = answer(unit, req, fault, echoEnd);
    }
    if (!req.answered)
        ++core_.stats.unanswered;
    core_.requests.push_back(req);
}

bool KLinePeer::answer(SimUnit* unit, const SimRequest& req, const std::optional<FaultDef>& fault,
                       TimePoint from)
{
    // The unit is asked first, even when the fault then drops or replaces its payloads.
    SimUnit::Frames payloads = unit->answer(req.payload, req.time, req.woken, true);
    const FaultKind kind = fault ? fault->kind : FaultKind::WrongEcho; // WrongEcho: nothing more to change
    // Lives until the function returns, so the sends below all fall within its scope.
    const SimCore::HeldBack held(core_, kind == FaultKind::Hold);
    const uint8_t service = req.payload.empty() ? 0 : req.payload[0];
    if (kind == FaultKind::NoAnswer)
        payloads.clear();
    if (kind == FaultKind::Negative)
        payloads = {negativeAnswer(service, uint8_t(fault->value ? fault->value : 0x22))};
    // With value 3, three 7F xx 78 frames precede the real answer; a silent unit gets none.
    if (kind == FaultKind::Pending && !payloads.empty())
        payloads.insert(payloads.begin(), size_t(std::max(1, fault->value)),
                        negativeAnswer(service, PendingCode));

    TimePoint t = from + std::chrono::milliseconds(core_.p2Ms(unit));
    if (kind == FaultKind::Garbage) {
        core_.sendAnswer(junk(*fault), t);
        return false;
    }
    for (size_t i = 0; i < payloads.size(); ++i) {
        // frame() sums over this address, so the checksum still fits a changed source.
        const uint8_t source = kind == FaultKind::Source ? uint8_t(fault->value) : unit->address();
        std::vector<uint8_t> f = frame(source, payloads[i], unit->def().longFrames);
        const bool last = i + 1 == payloads.size();
        if (last && kind == FaultKind::BadChecksum)
            f.back() ^= 0xFF;
        // A 7-byte frame keeps 3 bytes with value 0; a value beyond its length leaves it whole.
        if (last && kind == FaultKind::Truncate)
            f.resize(fault->value > 0 ? std::min<size_t>(size_t(fault->value), f.size()) : f.size() / 2);
        if (last && kind == FaultKind::Gap) {
            // Copied before the erase. Of 7 bytes, 3 go out here and the other 4 after the gap
            // through the normal send below.
            const std::vector<uint8_t> firstHalf(f.begin(), f.begin() + long(f.size() / 2));
            f.erase(f.begin(), f.begin() + long(f.size() / 2));
            const int gapMs = fault->value > 0 ? fault->value : DefaultGapMs;
            t = core_.sendAnswer(firstHalf, t) + std::chrono::milliseconds(gapMs);
        }
        t = core_.sendAnswer(f, t) + std::chrono::milliseconds(core_.options().pendingDelayMs);
        ++core_.stats.answers;
    }
    return !payloads.empty();
}
