#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// When the answer to a request is expected, learnt from the earlier exchanges of the same request: a
// unit polled at the line's pace answers the same request after about the same pause and with the same
// length, so the exchange thread can sleep once until the answer should be whole instead of waking for its
// first byte and again for the rest. A forecast only says when to look; what is read decides. The pause
// is learnt only where it was seen exactly (the first byte awaited as it came), every few exchanges anew,
// and the shorter of the last two is taken: a look a little late costs line time, one a little early only
// a second look.
class AnswerForecast
{
  public:
    using Duration = std::chrono::microseconds;
    static constexpr int MeasureEvery = 8; // every so many exchanges of a request the pause is seen anew

    struct Expected
    {
        Duration Gap{}; // from the end of the echo to the answer's first byte
        int Bytes = 0;  // the whole answer frame
    };

    // The request as written (frame bytes with the checksum).
    static uint32_t key(const uint8_t* request, int length);

    // The answer to expect for this exchange of the request; none when it is not known yet or when this
    // exchange is to see the pause anew.
    std::optional<Expected> expect(uint32_t key);
    // An answer of `bytes` whose first byte came `gap` after the end of the echo, as seen when it came.
    void learn(uint32_t key, Duration gap, int bytes);
    void forget(uint32_t key);

  private:
    struct Entry
    {
        uint32_t Key = 0;
        bool Used = false;
        Duration Gaps[2]{}; // the last two pauses seen
        int Bytes = 0;
        int Exchanges = 0;
    };
    static constexpr size_t Requests = 8; // a page polls a handful of requests in turn
    std::array<Entry, Requests> entries_{};
    size_t next_ = 0;

    Entry* find(uint32_t key);
};
