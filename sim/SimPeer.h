#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// The adapter side of the line: takes what the program wrote and queues the replies.
class SimPeer
{
  public:
    virtual ~SimPeer() = default;
    virtual void receive(const uint8_t* data, size_t n, std::chrono::steady_clock::time_point now) = 0;
};
