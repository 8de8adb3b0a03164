#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// When the answer to a request is expected, learnt from the earlier exchanges of the same request: a
// unit polled at the line's pace answers the same request after the same pause and with the same length,
// so the exchange thread can sleep once until the answer is all but there instead of waking for its
// first byte and again for the rest. A forecast only says when to look; what is read decides.
class AnswerForecast
{
  public:
    using Duration = std::chrono::microseconds;

    struct Expected
    {
        Duration Gap{}; // from the end of the echo to the answer's first byte
        int Bytes = 0;  // the whole answer frame
    };

    // The request as written (frame bytes with the checksum).
    static uint32_t key(const uint8_t* request, int length);

    std::optional<Expected> expect(uint32_t key) const;
    // An answer of `bytes` whose first byte came `gap` after the end of the echo.
    void learn(uint32_t key, Duration gap, int bytes);
    // The answer was already whole when looked at: it may have come earlier than learnt, so the next
    // look is a little earlier (a look that finds it short tells exactly when it began).
    void lookEarlier(uint32_t key, Duration by);
    void forget(uint32_t key);

  private:
    struct Entry
    {
        uint32_t Key = 0;
        bool Used = false;
        Expected Answer;
    };
    static constexpr size_t Requests = 8; // a page polls a handful of requests in turn
    std::array<Entry, Requests> entries_{};
    size_t next_ = 0;

    Entry* find(uint32_t key);
    const Entry* find(uint32_t key) const;
};
