#pragma once

#include "frame/UnitPollingThread.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>

// What the polling threads of both power-steering units share: every answered request sets the charts'
// time step and status panel 3 from the cycle it took, and the trouble-code page reads the codes, then
// acts on the one-shot command (1 clear the codes and empty the grid, 2 reset the unit).
class EMURPollingThread : public UnitPollingThread
{
  public:
    EMURPollingThread(Setup setup, std::atomic<double>& chartTimeStep, std::atomic<int32_t>& commandCode,
                      const std::atomic<int>& activePage);

  protected:
    // The page is read again before each page's block: a page change may run two blocks in one pass.
    int page() const { return activePage_.load(); }
    void codesPage(std::initializer_list<uint8_t> readCodes);

  private:
    std::atomic<int32_t>& commandCode_;
    const std::atomic<int>& activePage_;
};
