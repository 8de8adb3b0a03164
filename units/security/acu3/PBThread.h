#pragma once

#include "frame/UnitPollingThread.h"
#include "link/TUnitCode.h"
#include "units/security/acu3/Acu3Commands.h"

#include <array>
#include <atomic>
#include <cstdint>

// The passport record, of the unit's fixed length (PBAnswerCheck): the read that names the unit.
inline constexpr std::array<uint8_t, 2> Acu3PassportRead = {0x21, 0x80};
inline constexpr std::array<NamingRead, 1> Acu3NamingReads = {{{0, Acu3PassportRead}}};

// The polling thread of the Autoliv ACU3 airbag unit: the passport once, then by page the status and
// squib resistances with the lock commands, the trouble codes with clearing and reset, or the passport
// and vehicle data with the VIN and date writes.
class PBThread : public UnitPollingThread
{
  public:
    static constexpr uint8_t Address = unitAddress(ucPbAcu3);

    PBThread(Setup setup, Acu3Commands& commands, const std::atomic<int>& activePage);
    ~PBThread() override;

  protected:
    void startRequests() override;
    void pass(int page) override;

  private:
    Acu3Commands& commands_;
    const std::atomic<int>& activePage_;

    // The page is read again before each page's block: a page change may run two blocks in one pass.
    int page() const { return activePage_.load(); }
    void statusPage();
    void codesPage();
    void passportPage();
    void actuatorCommand();
    void writeSequence();
    void endSession();
    void readPassport();
};
