#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/body/kalina_norma/EPNormaCommands.h"

#include <array>
#include <atomic>
#include <cstdint>

// The identification, whose record tells the Norma from the units answering at its address: the read that
// names the unit.
inline constexpr std::array<uint8_t, 2> EPNormaIdentificationRead = {0x1A, 0x80};
inline constexpr std::array<NamingRead, 1> EPNormaNamingReads = {{{0, EPNormaIdentificationRead}}};

// The polling thread of the Kalina Norma electropackage: the identification once, then by page the
// parameters, inputs and outputs with the configuration writes, or the trouble codes and the radio-channel
// buffer with their clearing. Answers are decoded pipelined, except around a configuration write.
class EPNorma_Thread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucEpKalinaNorma);

    EPNorma_Thread(Setup setup, EPNormaCommands& commands, const std::atomic<int>& activePage);
    ~EPNorma_Thread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    EPNormaCommands& commands_;
    const std::atomic<int>& activePage_;

    // The page is read again before each page's block: a page change may run both blocks in one pass.
    int page() const { return activePage_.load(); }
    void parametersPage();
    void errorsPage();
    void configurationWrite(std::atomic<int32_t>& command, uint8_t value);
};
