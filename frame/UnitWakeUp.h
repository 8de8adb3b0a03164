#pragma once

#include <QString>

#include <cstdint>
#include <string>

class HostChannel;
class WorkerThread;

// The start of a diagnosis up to the unit's first answer: the log, the port, searched or opened as chosen,
// and the wake-up at the unit's address (or its second one). What went wrong is said in the reason panel and
// the log.
class UnitWakeUp
{
  public:
    UnitWakeUp(WorkerThread& thread, HostChannel& channel, uint8_t secondAddress);

    // How often the unit is woken before it counts as silent.
    enum class Tries {
        Settings, // the connection's attempts and sweep of the settings
        Once,     // a single wake-up request
    };

    // The unit's log (LOG/<name>.log) made anew, or continued after what is there, and said in the status.
    void openLog(const std::string& name, bool continued = false);
    // The port searched (AUTO, where a search is there) or opened. False: no port opened, or stopped before
    // a search woke the unit.
    bool openPort();
    // The device given opened as that adapter kind, without a search. False: it could not be opened.
    bool openDevice(const std::string& device, bool kLine);
    // K-Line: fast init, at the second address when the unit has one and the first stays silent; the
    // address that answered is the unit's from then on (target). ELM327: set the adapter up for K-Line,
    // then wake the unit at its address. A port search that already woke the unit leaves Connected at 1.
    // True when the unit answered, also when a stop came meanwhile.
    bool wake(uint8_t& target, Tries tries = Tries::Settings);
    // The start woke the unit.
    bool woke() const { return woke_; }
    // What the port panel says at the end instead of the port's state (empty: the port's state).
    const QString& portStatus() const { return portStatus_; }

  private:
    WorkerThread& thread_;
    HostChannel& channel_;
    const uint8_t secondAddress_;
    QString portStatus_;
    bool woke_ = false;

    void noPortOpened(bool searched);
};
