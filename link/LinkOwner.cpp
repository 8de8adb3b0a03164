/*
 * Grants the link to one LinkOwner at a time through a flag and a name shared by the whole program
 * under one mutex. Each object notes in owns_ whether the claim is its own, so a refused one
 * releases nothing.
 */
#include "link/LinkOwner.h"

#include "link/LinkTexts.h"

#include <mutex>
#include <utility>

namespace {

std::mutex ownerMutex;
bool taken = false;
std::string ownerName;

} // namespace

LinkOwner::LinkOwner(std::string_view who)
{
    std::lock_guard lock(ownerMutex);
    if (taken)
        return;
    taken = true;
    ownerName = who;
    owns_ = true;
}

LinkOwner::~LinkOwner()
{
    release();
}

// Moves the claim only; the shared flag and name stay as they are.
LinkOwner::LinkOwner(LinkOwner&& other) noexcept : owns_(std::exchange(other.owns_, false)) {}

LinkOwner& LinkOwner::operator=(LinkOwner&& other) noexcept
{
    if (this != &other) {
        release();
        owns_ = std::exchange(other.owns_, false);
    }
    return *this;
}

void LinkOwner::release()
{
    if (!owns_)
        return;
    // Cleared first, so a later release(), such as the destructor's, cannot free a claim someone
    // else has taken since.
    owns_ = false;
    std::lock_guard lock(ownerMutex);
    taken = false;
    ownerName.clear();
}

bool LinkOwner::busy()
{
    std::lock_guard lock(ownerMutex);
    return taken;
}

std::string LinkOwner::holder()
{
    std::lock_guard lock(ownerMutex);
    return ownerName;
}

std::string_view LinkOwner::busyText()
{
    return LinkTexts::kPortBusy;
}
