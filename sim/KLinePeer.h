#pragma once

#include "sim/SimCore.h"
#include "sim/SimPeer.h"

#include <optional>
#include <vector>

// A plain K-Line adapter: every byte comes back as the line's echo, the units answer KWP2000 frames.
// A 0x00 byte (what a break leaves in the receiver) or a 0xF0 byte (the 200-baud wake-up) right before a
// StartCommunication is the wake-up, however late the frame comes: the tester's machine may be slow to
// send it, and the line's own timing is not what a pseudo-terminal carries.
class KLinePeer : public SimPeer
{
  public:
    explicit KLinePeer(SimCore& core) : core_(core) {}
    void receive(const uint8_t* data, size_t n, std::chrono::steady_clock::time_point now) override;

    // The answer frame of a unit to the tester: length in the format byte when it fits, else a length byte.
    static std::vector<uint8_t> frame(uint8_t unit, const std::vector<uint8_t>& payload, bool lengthByte);
    static uint8_t checksum(const uint8_t* data, size_t n);

  private:
    using TimePoint = std::chrono::steady_clock::time_point;

    SimCore& core_;
    std::vector<uint8_t> partial_;
    TimePoint lastByte_{};
    bool wakeArmed_ = false; // a wake-up byte came since the last frame

    void handleFrame(const std::vector<uint8_t>& raw, TimePoint now);
    bool answer(SimUnit* unit, const SimRequest& request, const std::optional<FaultDef>& fault,
                TimePoint from);
    static size_t frameLength(const std::vector<uint8_t>& partial);
};
