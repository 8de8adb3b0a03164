#include "frame/OutputReleases.h"

#include <algorithm>
#include <iterator>
#include <utility>

void OutputReleases::switchedOn(uint8_t target, std::span<const uint8_t> off)
{
    Release release{target, {off.begin(), off.end()}};
    const auto same = std::ranges::find_if(due_, [&](const Release& r) { return r.sameOutput(release); });
    if (same == due_.end())
        due_.push_back(std::move(release));
    else
        same->Refusals = 0; // the user wants it on: a refusal to switch it off no longer counts
}

void OutputReleases::switchedOff(uint8_t target, std::span<const uint8_t> off)
{
    const Release release{target, {off.begin(), off.end()}};
    std::erase_if(due_, [&](const Release& r) { return r.sameOutput(release); });
}

void OutputReleases::keep(Release release)
{
    const auto same = std::ranges::find_if(due_, [&](const Release& r) { return r.sameOutput(release); });
    if (same == due_.end())
        due_.push_back(std::move(release));
    else
        same->Refusals = release.Refusals;
}

int OutputReleases::refused(uint8_t target, std::span<const uint8_t> off)
{
    const Release release{target, {off.begin(), off.end()}};
    const auto same = std::ranges::find_if(due_, [&](const Release& r) { return r.sameOutput(release); });
    return same == due_.end() ? 0 : ++same->Refusals;
}

std::vector<OutputReleases::Release> OutputReleases::takeAll()
{
    return std::exchange(due_, {});
}

std::vector<OutputReleases::Release> OutputReleases::takeRefused()
{
    std::vector<Release> refused;
    const auto first =
        std::stable_partition(due_.begin(), due_.end(), [](const Release& r) { return r.Refusals == 0; });
    std::move(first, due_.end(), std::back_inserter(refused));
    due_.erase(first, due_.end());
    return refused;
}
