#pragma once

#include <cstdint>

// What the value-entry dialog needs of the climate window: whether it is shown, the local identifier of
// the actuator chosen in its list, and the way to send an entered value. The climate window implements
// it and registers itself with setCurrent while it exists (none before the unit set-up creates it).
class ClimateActuatorHost
{
  public:
    virtual ~ClimateActuatorHost() = default;

    virtual bool climateWindowVisible() const = 0;
    virtual uint8_t selectedActuator() const = 0;
    // ActuatorValue := value, ActuatorAction := 5 (send the value) and ActuatorControlOn := 1, left
    // together for the climate polling thread.
    virtual void sendActuatorValue(int value) = 0;

    static ClimateActuatorHost* current() { return current_; }
    static void setCurrent(ClimateActuatorHost* host) { current_ = host; }

  private:
    static inline ClimateActuatorHost* current_ = nullptr;
};
