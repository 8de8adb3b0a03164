#pragma once

#include "frame/ReleaseLedger.h"
#include "platform/WorkerThread.h"

// At the program's end, with no diagnosis running: every release still due goes out once more, to the unit
// it is due to (where units of a kind are told apart by their identification, the unit is identified again
// first, and gets only what is due to it), over the adapter kind and device it was last reached through (the
// settings may have changed since; a port a search found is not searched for again): the device opened, the
// unit woken, each release sent once and settled by the unit's answer, the session ended as a diagnosis's end
// ends it (StopCommunication, and with the ELM327 the adapter's session), the port closed. Each wait ends
// with its exchange or the link guard; the exchanges go to the unit's own log, after what its diagnosis wrote
// there.
class ReleaseSweep : public WorkerThread
{
  public:
    // logLeftOn: what the unit did not take is said in its log too.
    ReleaseSweep(ReleaseLedger& ledger, bool logLeftOn);
    ~ReleaseSweep() override;
    ReleaseSweep(const ReleaseSweep&) = delete;
    ReleaseSweep& operator=(const ReleaseSweep&) = delete;

    // After the join: a release stayed unheard (the output may still be on).
    bool leftOn() const { return leftOn_; }

  protected:
    void execute() override;

  private:
    ReleaseLedger& ledger_;
    const bool logLeftOn_;
    bool leftOn_ = false;

    void sweep(const ReleaseLedger::Place& place, OutputReleases& releases);
    bool openAndWake(const ReleaseLedger::Place& place, uint8_t& target);
    void send(const LinkUnit& unit, uint8_t target, OutputReleases& releases);
};
