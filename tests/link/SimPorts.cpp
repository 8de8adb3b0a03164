#include "SimPorts.h"

#include "link/MainHub.h"
#include "platform/PortMap.h"

#include <QDir>

#include <fcntl.h>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

SimPorts::SimPorts()
{
    QDir(dir_.path()).mkpath("INI");
    QDir(dir_.path()).mkpath("LOG");
    Hub().ProgramDir = path() + "/";
}

SimPorts::~SimPorts()
{
    for (auto& sim : sims_)
        sim->stop();
    for (int fd : silentMasters_)
        ::close(fd);
}

Simulator* SimPorts::addSim(int index, SimOptions options, const std::string& scenario, std::string* error)
{
    auto sim = std::make_unique<Simulator>(options);
    if (!sim->addScenarioText(scenario, error) || !sim->start(error))
        return nullptr;
    devices_[index] = sim->slavePath();
    sims_.push_back(std::move(sim));
    return sims_.back().get();
}

bool SimPorts::addSilent(int index)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return false;
    silentMasters_.push_back(master);
    if (grantpt(master) != 0 || unlockpt(master) != 0)
        return false;
    const char* slave = ptsname(master);
    if (!slave)
        return false;
    devices_[index] = slave;
    return true;
}

bool SimPorts::writeMap() const
{
    std::ofstream map(path() + "/INI/comports.cfg");
    for (int index = 1; index <= PortMap::MaxIndex; ++index) {
        const auto it = devices_.find(index);
        map << "COM" << index << "=" << (it != devices_.end() ? it->second : path() + "/none/COM" + std::to_string(index))
            << "\n";
    }
    return bool(map);
}
