/*
 * Keeps one list of switch-off requests still owed, in the order they were first added or put
 * back, and matches entries by target, request bytes and identified unit together. Switching on
 * adds or refreshes an entry, and an accepted switch-off erases it. For sending, entries are taken
 * out of the list, so a caller must hand back through keep() whatever the unit did not take. The
 * identified unit is shared state: it stamps new entries and filters lookups and takes, so
 * changing it changes which entries can be reached.
 */
#include "frame/OutputReleases.h"

#include "frame/HexText.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// A name as the window lays it out, without the spaces that set it off there.
std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // For "  Fan " the first non-space is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters
    // remain.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A release by the names of what it switches off, its request in brackets; by its request alone where
// nothing of it has a name.
std::string said(const OutputReleases::Release& release)
{
    std::string names;
    for (const std::string& name : release.Names) {
        if (!names.empty())
            names += ", ";
        names += trimmed(name);
    }
    return names.empty() ? hexText(release.Request) : names + " (" + hexText(release.Request) + ")";
}

} // namespace

// The release of `off` at target for the unit identified.
OutputReleases::Release OutputReleases::ourRelease(uint8_t target, std::span<const uint8_t> off) const
{
    return {target, {off.begin(), off.end()}, 0, false, unit_};
}

// The pointer goes into the vector, so it holds only until an entry is added or erased.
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

void OutputReleases::switchedOn(uint8_t target, std::span<const uint8_t> off, std::string_view name)
{
    Release* same = find(target, off);
    if (!same) {
        due_.push_back(ourRelease(target, off));
        same = &due_.back();
    }
    // The user wants it on: a refusal to switch it off no longer counts.
    same->Refusals = 0;
    same->Resting = false;
    addName(*same, name);
}

void OutputReleases::switchedOff(uint8_t target, std::span<const uint8_t> off)
{
    // The bytes of `off` are copied before erasing, so the comparison holds even if `off` views
    // the request of an entry being removed.
    const Release release = ourRelease(target, off);
    std::erase_if(due_, [&](const Release& r) { return r.sameOutput(release); });
}

void OutputReleases::switchedOffAlone(uint8_t target, std::span<const uint8_t> off, std::string_view name)
{
    if (Release* same = find(target, off))
        std::erase(same->Names, name);
}

void OutputReleases::keep(Release release)
{
    // Matches on the release's own unit, not the one identified now, so it returns to its owner
    // even if the identification changed meanwhile.
    Release* same = find(release);
    if (!same) {
        due_.push_back(std::move(release));
        return;
    }
    same->Refusals = release.Refusals;
    same->Resting = release.Resting;
    for (const std::string& name : release.Names)
        addName(*same, name);
}

// Outputs that one request switches off are named each once.
void OutputReleases::addName(Release& release, std::string_view name)
{
    if (!name.empty() && std::ranges::find(release.Names, name) == release.Names.end())
        release.Names.emplace_back(name);
}

int OutputReleases::refused(uint8_t target, std::span<const uint8_t> off)
{
    Release* same = find(target, off);
    // The first refusal returns 1; the count goes back to 0 only when the output is switched on
    // again, a new run begins or keep() overwrites it.
    return same ? ++same->Refusals : 0;
}

void OutputReleases::rest(uint8_t target, std::span<const uint8_t> off)
{
    if (Release* same = find(target, off))
        same->Resting = true;
}

void OutputReleases::newRun()
{
    // Until a unit is identified again, only entries stored without an identification count as
    // ours.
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

std::string OutputReleases::leftOn(std::string_view unitName) const
{
    // Lists resting entries and those of other units too; with nothing due, only the name and ": "
    // come back.
    std::string out = trimmed(unitName) + ": ";
    for (const Release& release : due_) {
        if (&release != &due_.front())
            out += "; ";
        out += said(release);
    }
    return out;
}

std::vector<OutputReleases::Release> OutputReleases::takeAll()
{
    // Resting entries are included here, unlike in takeRefused().
    return take([this](const Release& r) { return isOurs(r); });
}

std::vector<OutputReleases::Release> OutputReleases::takeRefused()
{
    return take([this](const Release& r) { return isOurs(r) && r.Refusals > 0 && !r.Resting; });
}

bool OutputReleases::heldForOthers(uint8_t target, std::span<const uint8_t> off) const
{
    return std::ranges::any_of(due_, [&](const Release& r) {
        return !isOurs(r) && r.Target == target && std::ranges::equal(r.Request, off);
    });
}

bool OutputReleases::holdsOthers() const
{
    return std::ranges::any_of(due_, [this](const Release& r) { return !isOurs(r); });
}

std::vector<OutputReleases::Release> OutputReleases::take(const std::function<bool(const Release&)>& which)
{
    std::vector<Release> taken;
    // Copying and erasing use the same predicate, so it must give the same answer both times or an
    // entry would be lost or doubled.
    std::copy_if(due_.begin(), due_.end(), std::back_inserter(taken), which);
    std::erase_if(due_, which);
    return taken;
}
