#pragma once

#include "frame/ExchangeResult.h"
#include "frame/LinkUnit.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>

class WorkerThread;

// One request-answer exchange over the port as the exchange thread carries it out, with the exchange-time
// line, and the pause that keeps the request interval. Whether the answer is data, and what it says of the
// link, is the supervisor's.
class UnitExchange
{
  public:
    // Runs on the worker with each request and the thread's stop, twice: before the request is handed to the
    // exchange thread (onItsWay false), and once it has been, before its answer is awaited. A test holds the
    // thread there.
    using RequestHook = std::function<void(uint8_t target, std::span<const uint8_t> body, bool onItsWay,
                                           std::stop_token stop)>;

    UnitExchange(WorkerThread& thread, const LinkUnit& unit);

    RequestHook OnRequest; // may be empty

    // The first n bytes of RequestBody to target; with the ELM327 the header follows the target first, and a
    // header the adapter refuses sends nothing. closing: the wait ends with the exchange or the link guard,
    // not with the stop. The refusal is read from the frame the exchange hands back. No pause.
    ExchangeResult once(uint8_t target, int n, bool closing);
    // The frame left by the exchange names another sender than target. A frame the answer thread has taken
    // already was the unit's own.
    bool fromElsewhere(uint8_t target) const;
    // With the ELM327: the adapter's header back to target, when it is elsewhere.
    void restoreHeader(uint8_t target);
    // With the K-Line adapter (and for some units with either) a cycle and its pause last the request
    // interval together: the pause after a cycle of cycleMs, and the cycle shown.
    int64_t pace(int64_t cycleMs);
    // The link guard ran out (or a request could not be built) since the last reset.
    bool guardExpired() const { return guardExpired_; }
    void resetGuard() { guardExpired_ = false; }
    // RequestBody := body, zero-filled.
    static void fillBody(std::span<const uint8_t> body);
    // The first n bytes of RequestBody: the request last filled.
    static std::span<const uint8_t> body(int n);

  private:
    WorkerThread& thread_;
    const LinkUnit& unit_;
    bool guardExpired_ = false;

    static bool kLine();
};
