#pragma once

#include "frame/UnitPollingThread.h"
#include "units/body/kalina_lux/EPLuxAnswerCheck.h"
#include "units/body/kalina_lux/EPLuxCommands.h"
#include "units/body/kalina_lux/EPLuxConfiguration.h"

#include <atomic>
#include <cstdint>

// The polling thread of the Kalina Lux electropackage. It wakes the electropackage at its status address,
// reads the identification of the controller and of the driver door module, then by page: the status
// and the controller's parameters; the controller's inputs, the status, the indicator tests, the
// configuration write and the door-module option; or the trouble codes of both units and the LIN-bus error
// with their clearing. Each request names its target; with the ELM327 the frame moves the adapter's header
// there first. Answers are decoded pipelined, except around the writes.
class EPLux_Thread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = EPLuxAnswerCheck::Status; // the wake-up, the status, the configuration
    static constexpr uint8_t Controller = EPLuxAnswerCheck::Controller;
    static constexpr uint8_t DoorModule = EPLuxAnswerCheck::DoorModule;

    EPLux_Thread(Setup setup, EPLuxCommands& commands, const std::atomic<int>& activePage);
    ~EPLux_Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    EPLuxCommands& commands_;
    const std::atomic<int>& activePage_;

    // The page is read again before each page's block: a page change may run two blocks in one pass.
    int page() const { return activePage_.load(); }
    void parametersPage();
    void configurationPage();
    void indicatorTest();
    void configurationWrite();
    void writeFlags(const EPLuxConfigurationWrite& write);
    void doorOption();
    void errorsPage();
    void clearOrReset(int32_t command);
};
