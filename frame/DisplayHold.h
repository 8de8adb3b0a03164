#pragma once

#include <functional>
#include <mutex>
#include <vector>

class QObject;

// The display steps of a diagnosis's answers, on their way to the window. Where the answers tell which unit
// sent them (held), nothing is shown until they have told it: the steps wait until an answer named the
// window's own unit, or a pass brought frames, read a record that names the unit and nothing named another
// unit (unitTold, as LinkSupervisor decides), then go in order. The moment an answer names another unit, the
// steps waiting are dropped, and none goes while the last naming names another unit. A restored link holds
// them again (holdAgain): another unit may answer now. That the restored link waits for the answers to tell
// the unit again, and that they have, goes to `onTold` in the same order as the steps, so that the window
// takes no request for a unit not told meanwhile. Any thread.
class DisplayHold
{
  public:
    using Told = std::function<void(bool told)>;

    DisplayHold(bool held, QObject* context, Told onTold = {});

    // An answer's display step: posted in the window's context after every earlier one, kept or dropped.
    void show(std::function<void()> step);
    // An answer named another unit (true) or the window's own (false). True when it is the first to name
    // another unit since one named the window's own.
    bool named(bool other);
    // The passes told the unit as far as they can: frames came, a record that names the unit among them, and
    // nothing named another unit.
    void unitTold();
    // Nothing waits to be told: the steps go as they come.
    bool told() const;
    // From now on the steps wait again until the answers have told the unit (where they can).
    void holdAgain();

  private:
    mutable std::mutex lock_;
    QObject* const context_;
    const Told onTold_;
    const bool held_;
    bool told_;
    bool other_ = false;
    std::vector<std::function<void()>> waiting_;

    void release();
    void sayTold(bool told);
};
