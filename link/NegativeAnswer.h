#pragma once

#include <atomic>
#include <cstdint>

// Whether the last exchange stored a negative answer (7F, the service, the code), and its code. The exchange
// thread notes it with the frame; the requester reads it once its exchange is over, when the answer thread
// may have taken the frame already.
class NegativeAnswer
{
  public:
    // The frame just stored (received bytes; none: no frame).
    static void note(const uint8_t* frame, int received);
    static void clear() { code_ = -1; }
    // The code of the negative answer stored last; -1 when the last frame stored was another or none.
    static int code() { return code_.load(); }

  private:
    static std::atomic<int> code_;
};
