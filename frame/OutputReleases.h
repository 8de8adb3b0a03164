#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a polling thread has switched on or set moving in the unit and not switched off since, each by the
// request that switches it off or stops it (and the address it goes to). Outputs that one request switches
// off together are remembered once; the request going out forgets them all once the unit took it.
// Where a diagnosis tells one unit from another of its kind by its identification, each release is kept for
// the unit identified when its output was switched on: only the releases of the unit identified now are found
// and taken, the others wait for theirs. A release carries the names the window gives what it switches off,
// so that what may still be on can be said as the user knows it.
class OutputReleases
{
  public:
    struct Release
    {
        uint8_t Target = 0;
        std::vector<uint8_t> Request;
        int Refusals = 0;     // negative answers to it in a row: it goes out again with the next pass
        bool Resting = false; // refused too often in this diagnosis: it waits for its end or the next start
        std::string Unit{};   // what identified the unit it is due to (empty: nothing)
        // What it switches off, as the window names each (its caption, its test's or procedure's name), in
        // the order they were switched on; none where the window has no name for it.
        std::vector<std::string> Names{};

        bool operator==(const Release&) const = default;
        bool sameOutput(const Release& other) const
        {
            return Target == other.Target && Request == other.Request && Unit == other.Unit;
        }
    };

    // What identifies the unit now behind the link (empty: nothing, or not read yet).
    void identified(std::string unit) { unit_ = std::move(unit); }

    // An output was switched on (again): `off` switches it off; `name` is what the window calls it (empty:
    // it has no name there).
    void switchedOn(uint8_t target, std::span<const uint8_t> off, std::string_view name);
    // `off` went out to target and the unit took it: what it switches off is off.
    void switchedOff(uint8_t target, std::span<const uint8_t> off);
    // The output `name` went off by a request of its own; `off` stays due for the others it switches off.
    void switchedOffAlone(uint8_t target, std::span<const uint8_t> off, std::string_view name);
    // A release that went out without the unit taking it stays due, after those due already, with its names.
    void keep(Release release);
    // The unit refused `off`: the refusals of its release so far (0: no such release is remembered).
    int refused(uint8_t target, std::span<const uint8_t> off);
    // `off` is no longer sent with the passes, until a new diagnosis begins; it stays due.
    void rest(uint8_t target, std::span<const uint8_t> off);
    // A new diagnosis begins: every release is tried afresh, and no unit is identified yet.
    void newRun();
    bool isDue(uint8_t target, std::span<const uint8_t> off) const;
    // `off` is due to another unit than the one identified: held back from this one.
    bool heldForOthers(uint8_t target, std::span<const uint8_t> off) const;
    // The releases still due to the unit identified, the oldest first, and none of them left.
    std::vector<Release> takeAll();
    // The releases the unit identified refused and that are not resting, the oldest first; the others stay.
    std::vector<Release> takeRefused();
    // Releases are due to another unit than the one identified.
    bool holdsOthers() const;
    // What may still be on in the unit the user knows as `unitName`: the name, then every release due, as
    // the names of what it switches off with its request in brackets, or its request alone where it has no
    // name ("unit: name, name (32 02); 32 01").
    std::string leftOn(std::string_view unitName) const;
    // No release is due, to any unit.
    bool empty() const { return due_.empty(); }

  private:
    std::vector<Release> due_;
    std::string unit_;

    static void addName(Release& release, std::string_view name);
    bool isOurs(const Release& release) const { return release.Unit == unit_; }
    Release ourRelease(uint8_t target, std::span<const uint8_t> off) const;
    Release* find(const Release& release);
    Release* find(uint8_t target, std::span<const uint8_t> off);
    const Release* find(uint8_t target, std::span<const uint8_t> off) const;
    std::vector<Release> take(const std::function<bool(const Release&)>& which);
};
