#pragma once

#include "sim/Simulator.h"
#include "tests/support/ProgramFolder.h"

#include <atomic>
#include <thread>

#include <memory>
#include <string>
#include <vector>

// A program folder whose INI/comports.cfg maps every list entry "COM1".."COM99": chosen ones to
// simulators or to silent pseudo-terminals (a port with nothing behind it), all others to paths
// that do not exist. Every device is given through a link that goes before the device does.
class SimPorts
{
  public:
    SimPorts();
    ~SimPorts();
    SimPorts(const SimPorts&) = delete;
    SimPorts& operator=(const SimPorts&) = delete;

    bool valid() const { return folder_.valid(); }
    std::string path() const { return folder_.path(); }

    // Call before writeMap(). Returns the running simulator, or null (error in *error).
    Simulator* addSim(int index, SimOptions options, const std::string& scenario,
                      std::string* error = nullptr);
    bool addSilent(int index);
    // A device that answers every line it receives (up to a carriage return) with `reply`.
    bool addResponder(int index, const std::string& reply);
    bool writeMap() const { return folder_.writeMap(); }

  private:
    ProgramFolder folder_;
    std::vector<std::unique_ptr<Simulator>> sims_;
    std::vector<int> masters_;
    std::vector<std::string> links_; // to the masters' devices
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> responders_;

    int openMaster(int index);
};
