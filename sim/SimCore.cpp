/*
 * Keeps the simulated line's schedule: bytes are queued with the time they are due, and due()
 * hands them out once that time has come. out_ holds what will be sent and held_ what waits for
 * release(); holding_ chooses between them when bytes are queued. lineFree_ is the time from which
 * the line is free, so that answers follow one another instead of overlapping. The class also owns
 * the units and a single list of pending faults.
 */
#include "sim/SimCore.h"

#include <algorithm>

SimCore::SimCore(SimOptions options, std::vector<UnitDef> units)
    : options_(std::move(options)), start_(std::chrono::steady_clock::now())
{
    unsigned seed = options_.randomSeed;
    for (UnitDef& def : units) {
        // The faults are copied before the definition is moved into its unit. Each unit gets the
        // next seed, so their random values differ from one another.
        for (const FaultDef& f : def.faults)
            faults_.push_back(f);
        units_.emplace_back(std::move(def), start_, seed++);
    }
}

// Held bytes leave the line free for what comes before their release.
SimCore::TimePoint SimCore::send(const std::vector<uint8_t>& bytes, TimePoint earliest)
{
    const TimePoint end = queue(bytes, std::max(earliest, lineFree_));
    if (!holding_)
        lineFree_ = end;
    return end;
}

SimCore::TimePoint SimCore::sendAnswer(const std::vector<uint8_t>& bytes, TimePoint earliest)
{
    // The last argument marks the bytes as an answer, which supersedeAnswers() may withdraw.
    const TimePoint end = queue(bytes, std::max(earliest, lineFree_), true);
    if (!holding_)
        lineFree_ = end;
    return end;
}

void SimCore::release(TimePoint now)
{
    if (held_.empty())
        return;
    const TimePoint first = held_.begin()->first;
    // Keeps the spacing: chunks held for 100 and 130 ms and released at 500 ms leave at 500 and
    // 530. Nothing leaves before its planned time or while the line is busy.
    const TimePoint from = std::max({now, first, lineFree_});
    for (auto& [at, chunk] : held_) {
        const TimePoint when = from + (at - first);
        out_.emplace(when, std::move(chunk));
        lineFree_ = std::max(lineFree_, when);
    }
    held_.clear();
    stats.held = 0;
}

void SimCore::supersedeAnswers(TimePoint now)
{
    const auto superseded = [this](const auto& entry) {
        if (entry.second.answer)
            stats.superseded += entry.second.bytes.size();
        return entry.second.answer;
    };
    std::erase_if(out_, superseded);
    std::erase_if(held_, [&](const auto& entry) {
        if (entry.second.answer)
            stats.held -= entry.second.bytes.size();
        return superseded(entry);
    });
    // The time reserved for withdrawn answers is given back; what remains queued still counts.
    lineFree_ = out_.empty() ? now : std::max(now, out_.rbegin()->first);
}

SimCore::TimePoint SimCore::echo(const std::vector<uint8_t>& bytes, TimePoint now)
{
    // Starts at once without waiting for lineFree_ or moving it; the caller times its answer from
    // the returned end.
    return queue(bytes, now);
}

SimCore::TimePoint SimCore::queue(const std::vector<uint8_t>& bytes, TimePoint from, bool answer)
{
    TimePoint t = from;
    if (bytes.empty())
        return t;
    std::multimap<TimePoint, Chunk>& out = holding_ ? held_ : out_;
    // Without a byte time the bytes leave as one chunk at from. With 1 ms, three bytes from 100
    // leave at 101, 102 and 103, and 103 is returned.
    if (options_.byteTimeMs <= 0) {
        out.emplace(t, Chunk{bytes, false, false, answer});
    } else {
        auto byteTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double, std::milli>(options_.byteTimeMs));
        for (uint8_t b : bytes) {
            t += byteTime;
            out.emplace(t, Chunk{{b}, false, false, answer});
        }
    }
    stats.bytesOut += bytes.size();
    if (holding_)
        stats.held += bytes.size();
    return t;
}

void SimCore::closeAt(TimePoint when, bool afterRead)
{
    // Goes to out_ even while answers are held, but not before the line is free.
    out_.emplace(std::max(when, lineFree_), Chunk{{}, true, afterRead});
}

std::vector<SimCore::Chunk> SimCore::due(TimePoint now, std::optional<TimePoint>& next)
{
    std::vector<Chunk> ready;
    auto it = out_.begin();
    for (; it != out_.end() && it->first <= now; ++it)
        ready.push_back(std::move(it->second));
    out_.erase(out_.begin(), it);
    // Tells the caller when to ask again; empty when nothing is queued, even if bytes are held.
    next = out_.empty() ? std::nullopt : std::optional<TimePoint>(out_.begin()->first);
    return ready;
}

SimUnit* SimCore::unit(int address)
{
    for (SimUnit& u : units_)
        if (u.address() == address)
            return &u;
    return nullptr;
}

SimUnit* SimCore::canUnit(int requestId)
{
    for (SimUnit& u : units_)
        if (u.def().canRequestId == requestId)
            return &u;
    return nullptr;
}

int SimCore::p2Ms(const SimUnit* unit) const
{
    return unit ? unit->p2Ms(options_.p2Ms) : options_.p2Ms;
}

std::optional<FaultDef> SimCore::takeFault(int unit, const std::vector<uint8_t>& payload,
                                           const std::vector<FaultKind>& kinds)
{
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->matches(unit, payload))
            continue;
        // A fault of another kind is passed over without being used up.
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), it->kind) == kinds.end())
            continue;
        // Copied first, because the last use erases the entry: count 3 serves three requests,
        // while a negative count is never lowered.
        FaultDef f = *it;
        if (it->count > 0 && --it->count == 0)
            faults_.erase(it);
        ++stats.faultsApplied;
        return f;
    }
    return std::nullopt;
}
