#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// What a decoder may know besides the payload: the unit code captured at diagnosis start, the page shown,
// the MP7.0 memory block, the actuators chosen on the list and graph pages and the security key computation
// for the unit.
struct DecodeContext
{
    int UnitCode = 0;
    int Page = 0; // used when LivePage is not set
    int MemoryBlock = 0;
    uint8_t SelectedActuator = 0;               // list page
    uint8_t SelectedActuatorG = 0;              // graph page
    const std::atomic<int>* LivePage = nullptr; // when set, every page gate reads it anew
    // The key for a seed, or nothing when no key is known for this unit.
    std::function<std::optional<uint32_t>(uint32_t seed)> SecurityKey;

    int page() const { return LivePage ? LivePage->load(std::memory_order_relaxed) : Page; }
};
