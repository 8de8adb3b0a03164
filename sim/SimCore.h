#pragma once

#include "sim/Fault.h"
#include "sim/SimOptions.h"
#include "sim/SimUnit.h"

#include <chrono>
#include <map>
#include <optional>
#include <vector>

// The state a peer works on: the units, the armed faults, the record of requests and the queue of bytes
// to send. Not thread-safe: the simulator calls it under its lock.
class SimCore
{
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Chunk
    {
        std::vector<uint8_t> bytes;
        bool close = false;     // close the pseudo-terminal at this moment
        bool afterRead = false; // ... once the reader took what the line carried before it
        bool answer = false;    // a unit's answer, which the tester's next request cuts off
    };

    SimCore(SimOptions options, std::vector<UnitDef> units);

    const SimOptions& options() const { return options_; }
    TimePoint start() const { return start_; }

    // Queues bytes to leave no earlier than the given moment and after everything queued before,
    // one byte time apart; returns the moment the last byte is on the line.
    TimePoint send(const std::vector<uint8_t>& bytes, TimePoint earliest);
    // The same for a unit's answer to the request in front of it (pending frames included).
    TimePoint sendAnswer(const std::vector<uint8_t>& bytes, TimePoint earliest);
    // A new request from the tester: what the units still had to say to the ones before is dropped, as
    // a unit answers only the request in front of it.
    void supersedeAnswers(TimePoint now);
    // The adapter's echo: on the line at once, as the bytes go out, whatever the unit is still sending
    // (the two then mix, as they do on a real line); returns the moment the last byte is back.
    TimePoint echo(const std::vector<uint8_t>& bytes, TimePoint now);
    void closeAt(TimePoint when, bool afterRead = false);
    // While one lives, what the peer queues is held off the line (a Hold fault) until release().
    class HeldBack
    {
      public:
        HeldBack(SimCore& core, bool hold) : core_(core), before_(core.holding_) { core_.holding_ |= hold; }
        ~HeldBack() { core_.holding_ = before_; }
        HeldBack(const HeldBack&) = delete;
        HeldBack& operator=(const HeldBack&) = delete;

      private:
        SimCore& core_;
        bool before_;
    };
    // What was held goes on the line from now, each byte as far after the first as it was queued.
    void release(TimePoint now);
    // Takes the chunks that are due; the next due moment, if any, goes to next.
    std::vector<Chunk> due(TimePoint now, std::optional<TimePoint>& next);

    SimUnit* unit(int address);
    SimUnit* canUnit(int requestId);
    std::vector<SimUnit>& units() { return units_; }
    int p2Ms(const SimUnit* unit) const;

    void addFault(const FaultDef& fault) { faults_.push_back(fault); }
    void clearFaults() { faults_.clear(); }
    // The first armed fault that applies to this request (and, if given, is of one of the kinds), counted as
    // used.
    std::optional<FaultDef> takeFault(int unit, const std::vector<uint8_t>& payload,
                                      const std::vector<FaultKind>& kinds = {});

    std::vector<SimRequest> requests;
    std::vector<std::string> commands;
    SimStats stats;

  private:
    TimePoint queue(const std::vector<uint8_t>& bytes, TimePoint from, bool answer = false);

    SimOptions options_;
    TimePoint start_;
    std::vector<SimUnit> units_;
    std::vector<FaultDef> faults_;
    std::multimap<TimePoint, Chunk> out_;
    std::multimap<TimePoint, Chunk> held_; // by the moment each would have gone out
    bool holding_ = false;
    TimePoint lineFree_{};
};
