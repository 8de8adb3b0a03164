#pragma once

#include "sim/Fault.h"
#include "sim/Scenario.h"
#include "sim/SimOptions.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class SimCore;
class SimPeer;

// The test peer: a pseudo-terminal whose other end plays a K-Line adapter or an ELM327 with the
// scenario's units behind it. It runs on its own thread from start() to stop().
//
//     Simulator sim(options);
//     sim.addScenarioFile("sim/scenarios/january51.txt");
//     sim.start();                       // sim.slavePath() is the device to open
//     sim.setFault(...);                 // or sim.control("fault noanswer count 2")
//     sim.waitForRequests(3, 2000);      // the program sent three requests
//     sim.stop();
class Simulator
{
  public:
    explicit Simulator(SimOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Units are added before start().
    bool addScenarioFile(const std::string& path, std::string* error = nullptr);
    bool addScenarioText(const std::string& text, std::string* error = nullptr);
    void addUnit(UnitDef unit);

    bool start(std::string* error = nullptr);
    void stop();
    bool running() const;
    // The pseudo-terminal was closed by a Close fault (or "close" on the control channel).
    bool closed() const;
    const std::string& slavePath() const { return slavePath_; }
    // The path a program opens: the link when one was asked for, else the pseudo-terminal itself.
    const std::string& devicePath() const
    {
        return options_.linkPath.empty() ? slavePath_ : options_.linkPath;
    }

    void setFault(const FaultDef& fault);
    void clearFaults();
    // What a Hold fault kept off the line goes out now.
    void release();
    // Closes the pseudo-terminal now, as if the adapter was unplugged.
    void closePort();
    // Sets or clears a flag of the scenario's rules, for the unit at the address or (-1) for every unit,
    // as if the unit's state changed on its own (a switch moved in the car).
    void setFlag(const std::string& name, bool set, int unit = -1);
    // The flags of the unit at a K-Line address, as its rules and setFlag left them; none for no such unit.
    std::set<std::string> unitFlags(uint8_t address) const;
    // One control-channel line: "fault ...", "clear" (or "fault clear"), "release", "close", "flag
    // +NAME|-NAME [unit HH]", "stats", "requests"; returns the reply text.
    std::string control(const std::string& line);

    std::vector<SimRequest> requests() const;
    std::vector<std::string> commands() const; // ELM327 AT command lines, as received (upper case, no blanks)
    SimStats stats() const;
    void clearRecord();
    // Waits until at least n requests were received since the last clearRecord(), at most timeoutMs.
    bool waitForRequests(size_t n, int timeoutMs) const;

  private:
    SimOptions options_;
    std::vector<UnitDef> units_;
    std::unique_ptr<SimCore> core_;
    std::unique_ptr<SimPeer> peer_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    int master_ = -1;
    int slaveHold_ = -1; // keeps the slave side open so the master never sees a hang-up between users
    int wakePipe_[2] = {-1, -1};
    bool stopping_ = false;
    bool closed_ = false;
    bool linked_ = false;
    std::string slavePath_;

    void run();
    void wake();
    void closeDevice();
    void closeNow();
    bool unreadOnLine() const;
    bool fail(std::string* error, const std::string& what);
};
