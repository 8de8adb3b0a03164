#pragma once

#include <cstdint>
#include <span>
#include <vector>

// What a polling thread has switched on or set moving in the unit and not switched off since, each by the
// request that switches it off or stops it (and the address it goes to). Outputs that one request switches
// off together are remembered once; the request going out forgets them all.
class OutputReleases
{
  public:
    struct Release
    {
        uint8_t Target = 0;
        std::vector<uint8_t> Request;

        bool operator==(const Release&) const = default;
    };

    // An output was switched on: `off` switches it off.
    void switchedOn(uint8_t target, std::span<const uint8_t> off);
    // `off` went out to target: what it switches off is off.
    void switchedOff(uint8_t target, std::span<const uint8_t> off);
    // The releases still due, the oldest first, and none left.
    std::vector<Release> takeAll();
    bool empty() const { return due_.empty(); }

  private:
    std::vector<Release> due_;
};
