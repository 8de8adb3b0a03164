#pragma once

#include <cstdint>

// What the value-entry dialog needs of the engine window: whether it is shown, the page the entry is for
// (0 the list, 1 the graphs), the local identifier of the actuator chosen on that page, and the way to
// leave the converted value with a set-value request. The engine window registers itself with
// setCurrent once it exists.
class EngineActuatorHost
{
  public:
    virtual ~EngineActuatorHost() = default;

    virtual bool engineWindowVisible() const = 0;
    virtual int actuatorPage() const = 0;
    virtual uint8_t selectedActuator(int page) const = 0;
    virtual void storeActuatorValue(int page, int value) = 0;

    static EngineActuatorHost* current() { return current_; }
    static void setCurrent(EngineActuatorHost* host) { current_ = host; }

  private:
    static inline EngineActuatorHost* current_ = nullptr;
};
