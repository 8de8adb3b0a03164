#include "frame/OutputReleases.h"

#include <algorithm>
#include <utility>

void OutputReleases::switchedOn(uint8_t target, std::span<const uint8_t> off)
{
    Release release{target, {off.begin(), off.end()}};
    if (std::ranges::find(due_, release) == due_.end())
        due_.push_back(std::move(release));
}

void OutputReleases::switchedOff(uint8_t target, std::span<const uint8_t> off)
{
    const Release release{target, {off.begin(), off.end()}};
    std::erase(due_, release);
}

std::vector<OutputReleases::Release> OutputReleases::takeAll()
{
    return std::exchange(due_, {});
}
