#include "frame/OutputReleases.h"

#include <algorithm>
#include <iterator>
#include <utility>

OutputReleases::Release* OutputReleases::find(uint8_t target, std::span<const uint8_t> off)
{
    const Release release{target, {off.begin(), off.end()}};
    const auto same = std::ranges::find_if(due_, [&](const Release& r) { return r.sameOutput(release); });
    return same == due_.end() ? nullptr : &*same;
}

const OutputReleases::Release* OutputReleases::find(uint8_t target, std::span<const uint8_t> off) const
{
    return const_cast<OutputReleases*>(this)->find(target, off);
}

void OutputReleases::switchedOn(uint8_t target, std::span<const uint8_t> off, Stop kind)
{
    if (Release* same = find(target, off)) {
        // The user wants it on: a refusal to switch it off no longer counts.
        same->Refusals = 0;
        same->Resting = false;
        return;
    }
    due_.push_back({target, {off.begin(), off.end()}, 0, false, kind});
}

void OutputReleases::switchedOff(uint8_t target, std::span<const uint8_t> off)
{
    const Release release{target, {off.begin(), off.end()}};
    std::erase_if(due_, [&](const Release& r) { return r.sameOutput(release); });
}

void OutputReleases::keep(Release release)
{
    Release* same = find(release.Target, release.Request);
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
    for (Release& release : due_) {
        release.Refusals = 0;
        release.Resting = false;
    }
}

bool OutputReleases::isDue(uint8_t target, std::span<const uint8_t> off) const
{
    return find(target, off) != nullptr;
}

bool OutputReleases::endsByItself(uint8_t target, std::span<const uint8_t> off) const
{
    const Release* release = find(target, off);
    return release && release->Kind == Stop::EndsByItself;
}

std::vector<OutputReleases::Release> OutputReleases::takeAll()
{
    return std::exchange(due_, {});
}

std::vector<OutputReleases::Release> OutputReleases::takeRefused()
{
    std::vector<Release> refused;
    const auto retried = [](const Release& r) { return r.Refusals > 0 && !r.Resting; };
    std::copy_if(due_.begin(), due_.end(), std::back_inserter(refused), retried);
    std::erase_if(due_, retried);
    return refused;
}
