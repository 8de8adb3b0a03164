#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// What the airbag window asks of its polling thread. Each one-shot member is taken (read and cleared)
// by the thread on its page; the write requests are checked and fixed when "Записать" is pressed and
// travel with WriteRequest.
class Acu3Commands
{
  public:
    // 1 lock the airbag system, 2 unlock it, 3 passenger airbag on, 4 off (status page).
    std::atomic<int32_t> ActuatorAction{0};
    // 1 clear the trouble codes, 2 reset the unit (trouble-code page).
    std::atomic<int32_t> CommandCode{0};
    // 1 write the VIN and dates (passport page).
    std::atomic<int32_t> WriteRequest{0};

    using Requests = std::vector<std::vector<uint8_t>>;

    // Fixes the requests, then asks for the write.
    void askWrite(Requests requests);
    // The requests of the write asked for last.
    Requests writeRequests() const;

  private:
    mutable std::mutex lock_;
    Requests write_;
};
