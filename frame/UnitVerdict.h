#pragma once

#include "frame/ExchangeResult.h"
#include "frame/UnitNaming.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class HostChannel;

// Whether the unit behind the link refuses the window's reads or names itself another unit than the
// window's, judged from the answers the polling thread handles and the naming its answer thread reports.
// While it does, the status says so (the other unit's name, else the last refusal), and the window takes its
// read-outs as not current and its requests as off (PollingHost::setUnitRefusing) until a pass is answered
// without a refused read, and every record whose read it refused has been read since: a record the window
// reads only once stays refused as long as one it reads each pass.
class UnitVerdict
{
  public:
    // shown: the window shows a refusing unit as such; otherwise nothing is judged.
    UnitVerdict(HostChannel& channel, bool shown);

    // The identification names another unit (its name), or the window's own (empty). Any thread; taken
    // with the next answer.
    void setOtherUnit(std::string name);
    // The answer of the unit at target to request: its refusal of a read, and the naming reported since, are
    // said; a read answered is no longer refused.
    void heard(uint8_t target, std::span<const uint8_t> request, const ExchangeResult& result);
    // The naming reported since the last look is taken (and said).
    void takeNaming();
    // The unit refuses, or is another unit.
    bool refuses() const { return refusing_ || !otherUnit_.empty(); }
    // The identification named another unit than the window's.
    bool otherUnit() const { return !otherUnit_.empty(); }
    // The status names the other unit, else the last refusal; the window is told whether the unit refuses.
    void show();
    void startPass() { passRefused_ = false; }
    // A pass answered: one without a refused read ends the refusal (said); true then.
    bool passAnswered();

  private:
    HostChannel& channel_;
    const bool shown_;
    // Refusals of reads: the last one's code while the unit refuses, and whether one came this pass.
    bool refusing_ = false;
    bool passRefused_ = false;
    uint8_t refusalCode_ = 0;
    std::vector<std::vector<uint8_t>> refusedRecords_; // target and request of each record read refused
    UnitNaming naming_;         // what the answer thread last learnt of the unit's identity
    std::string otherUnit_;     // the other unit shown (empty: the window's own)
    bool refusalShown_ = false; // what the window was last told (setUnitRefusing)
};
