#include "frame/OutputReleases.h"

#include <algorithm>
#include <iterator>
#include <utility>

// The release of `off` at target for the unit identified.
OutputReleases::Release OutputReleases::ourRelease(uint8_t target, std::span<const uint8_t> off) const
{
    return {target, {off.begin(), off.end()}, 0, false, unit_};
}

OutputReleases::Release* OutputReleases::find(const Release& release)
{
    const auto same = std::ranges::find_if(due_, [&](const Release& r) { return r.sameOutput(release); });
    return same == due_.end() ? nullptr : &*same;
}

OutputReleases::Release* OutputReleases::find(uint8_t target, std::span<const uint8_t> off)
{
    return find(ourRelease(target, off));
}

const OutputReleases::Release* OutputReleases::find(uint8_t target, std::span<const uint8_t> off) const
{
    return const_cast<OutputReleases*>(this)->find(target, off);
}

void OutputReleases::switchedOn(uint8_t target, std::span<const uint8_t> off)
{
    if (Release* same = find(target, off)) {
        // The user wants it on: a refusal to switch it off no longer counts.
        same->Refusals = 0;
        same->Resting = false;
        return;
    }
    due_.push_back(ourRelease(target, off));
}

void OutputReleases::switchedOff(uint8_t target, std::span<const uint8_t> off)
{
    const Release release = ourRelease(target, off);
    std::erase_if(due_, [&](const Release& r) { return r.sameOutput(release); });
}

void OutputReleases::keep(Release release)
{
    Release* same = find(release);
    if (!same) {
        due_.push_back(std::move(release));
        return;
    }
    same->Refusals = release.Refusals;
    same->Resting = release.Resting;
}

int OutputReleases::refused(uint8_t target, std::span<const uint8_t> off)
{
    Release* same = find(target, off);
    return same ? ++same->Refusals : 0;
}

void OutputReleases::rest(uint8_t target, std::span<const uint8_t> off)
{
    if (Release* same = find(target, off))
        same->Resting = true;
}

void OutputReleases::newRun()
{
    unit_.clear();
    for (Release& release : due_) {
        release.Refusals = 0;
        release.Resting = false;
    }
}

bool OutputReleases::isDue(uint8_t target, std::span<const uint8_t> off) const
{
    return find(target, off) != nullptr;
}

std::string OutputReleases::offRequests() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const Release& release : due_) {
        if (!out.empty())
            out += ", ";
        for (size_t i = 0; i < release.Request.size(); ++i) {
            const uint8_t b = release.Request[i];
            out += i == 0 ? "" : " ";
            out += kDigits[b >> 4];
            out += kDigits[b & 0x0F];
        }
    }
    return out;
}

std::vector<OutputReleases::Release> OutputReleases::takeAll()
{
    return take([this](const Release& r) { return isOurs(r); });
}

std::vector<OutputReleases::Release> OutputReleases::takeRefused()
{
    return take([this](const Release& r) { return isOurs(r) && r.Refusals > 0 && !r.Resting; });
}

bool OutputReleases::holdsOthers() const
{
    return std::ranges::any_of(due_, [this](const Release& r) { return !isOurs(r); });
}

std::vector<OutputReleases::Release> OutputReleases::take(const std::function<bool(const Release&)>& which)
{
    std::vector<Release> taken;
    std::copy_if(due_.begin(), due_.end(), std::back_inserter(taken), which);
    std::erase_if(due_, which);
    return taken;
}
