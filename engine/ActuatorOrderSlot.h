#pragma once

#include <atomic>
#include <cstdint>

// One actuator action as the window leaves it for the polling thread.
struct ActuatorOrder
{
    int Action = 0; // 0 none, 1 on, 2 off, 3 set the value
    uint8_t Id = 0; // the actuator it was given for
    int Value = 0;  // for action 3
};

// The pending actuator action with the actuator and value captured at the click, in one atomic word:
// the thread takes it whole, so it never pairs one click's action with another click's actuator or value,
// and a click made while the thread sends is never wiped out.
class ActuatorOrderSlot
{
  public:
    void set(int action, uint8_t id, int value) { word_.store(pack(action, id, value)); }
    ActuatorOrder take() { return unpack(word_.exchange(0)); }
    ActuatorOrder peek() const { return unpack(word_.load()); }
    void clear() { word_.store(0); }

  private:
    std::atomic<uint64_t> word_{0};

    static uint64_t pack(int action, uint8_t id, int value)
    {
        return static_cast<uint64_t>(static_cast<uint32_t>(value)) << 32 | static_cast<uint64_t>(id) << 8 |
               static_cast<uint8_t>(action);
    }
    static ActuatorOrder unpack(uint64_t w)
    {
        return ActuatorOrder{static_cast<int>(w & 0xFF), static_cast<uint8_t>(w >> 8),
                             static_cast<int>(static_cast<uint32_t>(w >> 32))};
    }
};
