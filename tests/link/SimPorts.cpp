/*
 * Sets up the ports of a test's program folder: running simulators, pseudo-terminals that stay
 * silent, and pseudo-terminals that send a fixed reply. An add method creates its device first and
 * maps the index in folder_ afterwards, so a failed call leaves no new mapping behind. The
 * simulators, master descriptors, links and responder threads belong to the object, and the
 * destructor takes them down in an order that matters.
 */
#include "SimPorts.h"
#include "tests/support/SimLink.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

SimPorts::SimPorts()
{
    folder_.mapOthersAbsent();
}

SimPorts::~SimPorts()
{
    // The responders poll and read the masters until this is set, so they are joined before the
    // descriptors are closed.
    stopping_ = true;
    for (auto& responder : responders_)
        responder.join();
    for (auto& sim : sims_)
        sim->stop();
    // The links go before their devices: a search still running would otherwise open whatever
    // pseudo-terminal another test gets under the freed number.
    for (const std::string& link : links_)
        ::unlink(link.c_str());
    for (int fd : masters_)
        ::close(fd);
}

Simulator* SimPorts::addSim(int index, SimOptions options, const std::string& scenario, std::string* error)
{
    auto sim = std::make_unique<Simulator>(simlink::ownPath(options));
    if (!sim->addScenarioText(scenario, error) || !sim->start(error))
        return nullptr;
    folder_.mapPort(index, sim->devicePath());
    sims_.push_back(std::move(sim));
    return sims_.back().get();
}

int SimPorts::openMaster(int index)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return -1;
    // Stored before the steps that can still fail, so that the destructor closes the master after
    // an error return too.
    masters_.push_back(master);
    const char* slave = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
    if (!slave)
        return -1;
    const std::string link = folder_.path() + "/ttySILENT" + std::to_string(index);
    if (::symlink(slave, link.c_str()) != 0)
        return -1;
    links_.push_back(link);
    folder_.mapPort(index, link);
    return master;
}

bool SimPorts::addSilent(int index)
{
    return openMaster(index) >= 0;
}

bool SimPorts::addResponder(int index, const std::string& reply)
{
    const int master = openMaster(index);
    if (master < 0)
        return false;
    responders_.emplace_back([this, master, reply] {
        while (!stopping_) {
            pollfd in{master, POLLIN, 0};
            if (::poll(&in, 1, 20) <= 0)
                continue;
            if (!(in.revents & POLLIN)) { // nobody has the device open
                // With the device closed, poll reports the hang-up at once instead of waiting, and
                // the loop would spin without this pause.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            char buffer[256];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got > 0 && std::string(buffer, size_t(got)).find('\r') != std::string::npos)
                (void)!::write(master, reply.data(), reply.size());
        }
    });
    return true;
}
