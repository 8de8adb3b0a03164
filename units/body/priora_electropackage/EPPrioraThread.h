#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/body/priora_electropackage/EPPrioraCommands.h"

#include <array>
#include <atomic>
#include <cstdint>

// The reads that name the unit (EPPrioraNaming): the status record, of the unit's fixed length, and the
// module identification, which only the Priora answers.
inline constexpr std::array<uint8_t, 2> EPPrioraStatusRead = {0x21, 0x01};
inline constexpr std::array<uint8_t, 2> EPPrioraModuleIdentificationRead = {0x1A, 0xE0};
inline constexpr std::array<NamingRead, 2> EPPrioraNamingReads = {
    {{0, EPPrioraStatusRead}, {0, EPPrioraModuleIdentificationRead}}};

// The polling thread of the Priora electropackage: both identification records once, then by page the
// status, the trouble codes with their clearing and the reset, the status with the configuration write,
// the window lifters and the outputs, or the passport. Answers are decoded pipelined, except during a
// configuration write.
class EPPrioraThread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucEpPriora);
    // The tester present that opens a configuration write goes to the immobilizer's address.
    static constexpr uint8_t WriteAddress = unitAddress(ucAps6);

    EPPrioraThread(Setup setup, EPPrioraCommands& commands, const std::atomic<int>& activePage);
    ~EPPrioraThread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    EPPrioraCommands& commands_;
    const std::atomic<int>& activePage_;

    // The page is read again before each page's block: a page change may run two blocks in one pass.
    int page() const { return activePage_.load(); }
    void identification();
    void errorsPage();
    void outputsPage();
    void configurationWrite(uint8_t flags);
    void windowLifters();
    void switchOutputs();
};
