#pragma once

#include "frame/ExchangeResult.h"
#include "frame/LinkUnit.h"

#include <cstdint>
#include <span>

// What the exchanges since the last link check brought, and whether they and the link's flags tell that the
// link is lost: the last exchange unanswered (or, for a unit asking several modules, the whole pass), too
// many answers that made no frame, the link guard run out, or a port that takes no writes; and whether one of
// them read a record that names the unit (LinkUnit::NamingReads).
class LinkPass
{
  public:
    explicit LinkPass(const LinkUnit& unit);

    // A new pass: nothing exchanged in it yet.
    void start() { pass_ = {}; }
    // An exchange of body with target.
    void count(const ExchangeResult& result, uint8_t target, std::span<const uint8_t> body);

    // Exchanges of the pass that brought a frame, or none.
    bool answered() const { return pass_.Answered > 0; }
    bool failed() const { return pass_.Failures > 0; }
    // A read that names the unit brought a frame other than a refusal; a unit that lists no such read is told
    // by any pass that brought frames, rather than held for good.
    bool namingRead() const { return pass_.NamingRead || unit_.NamingReads.empty(); }
    // Exchanges without a frame since the last frame.
    int failuresInRow() const { return failuresInRow_; }
    // The last exchange brought a frame of the unit asked.
    bool lastData() const { return lastData_; }
    // Exchanges that brought an answer so far.
    uint64_t answers() const { return answers_; }

    // tooManyNoData: too many answers made no frame; guardExpired: the link guard ran out.
    bool linkLost(bool tooManyNoData, bool guardExpired) const;
    // The log lines of a lost link, with what the link's flags tell of it.
    static void logLoss();

  private:
    struct Count
    {
        int Exchanges = 0;
        int Answered = 0; // with a frame
        int Failures = 0; // without one
        bool NamingRead = false;
    };

    const LinkUnit& unit_;
    Count pass_;
    int failuresInRow_ = 0;
    bool lastFailed_ = false; // the last exchange brought no answer of the unit asked
    bool lastData_ = false;
    uint64_t answers_ = 0;

    bool naming(uint8_t target, std::span<const uint8_t> body) const;
};
