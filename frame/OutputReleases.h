#pragma once

#include <cstdint>
#include <span>
#include <vector>

// What a polling thread has switched on or set moving in the unit and not switched off since, each by the
// request that switches it off or stops it (and the address it goes to). Outputs that one request switches
// off together are remembered once; the request going out forgets them all once the unit took it.
class OutputReleases
{
  public:
    struct Release
    {
        uint8_t Target = 0;
        std::vector<uint8_t> Request;
        int Refusals = 0; // negative answers to it in a row: it goes out again with the next pass

        bool operator==(const Release&) const = default;
        bool sameOutput(const Release& other) const
        {
            return Target == other.Target && Request == other.Request;
        }
    };

    // An output was switched on (again): `off` switches it off.
    void switchedOn(uint8_t target, std::span<const uint8_t> off);
    // `off` went out to target and the unit took it: what it switches off is off.
    void switchedOff(uint8_t target, std::span<const uint8_t> off);
    // A release that went out without the unit taking it stays due, after those due already.
    void keep(Release release);
    // The unit refused `off`: the refusals of its release so far (0: no such release is remembered).
    int refused(uint8_t target, std::span<const uint8_t> off);
    // The releases still due, the oldest first, and none left.
    std::vector<Release> takeAll();
    // The releases the unit refused, the oldest first; the others stay.
    std::vector<Release> takeRefused();
    bool empty() const { return due_.empty(); }

  private:
    std::vector<Release> due_;
};
