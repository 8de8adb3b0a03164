#pragma once

#include "link/LinkOwner.h"
#include "link/SearchView.h"
#include "platform/WorkerThread.h"

#include <atomic>

// The wake-up tuning: wakes the engine unit at 0x10 with low times of 15 to 35 ms, one wake-up each,
// and gives the first that brings a positive answer to the settings' low-time field. Searches the
// port first when the K-Line port list reads "AUTO".
class InitParam_Thread : public WorkerThread
{
  public:
    InitParam_Thread(SearchView view, LinkOwner owner);
    ~InitParam_Thread() override;

    std::atomic<bool> Tuned{false};

  protected:
    void execute() override;

  private:
    const SearchView view_;
    LinkOwner owner_;

    bool openPort();
    // One wake-up with low time t; false when the loop is to end.
    bool tryLowTime(int t);
    bool exchange(uint8_t service, int lowMs);
    void post(const std::function<void()>& step) const;
};
