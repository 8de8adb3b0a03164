#pragma once

#include "frame/ExchangeResult.h"
#include "frame/OutputReleases.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class HostChannel;
class UnitVerdict;

// The releases due to the unit a diagnosis talks to (its list in the program's ledger), sent over the
// diagnosis's link and settled by the unit's answers. One stays due until the unit answered it positively:
// unanswered, it goes out again once the unit answers; refused, it goes out again with the next passes, a few
// times at most, and then the user is told; either way it goes out again at the end of the diagnosis and at
// the unit's next start. A release is the unit's it is due to: while the identification names another unit,
// or identifies another one than the unit whose output it switches off, it is held back (not sent, not
// settled), and the user is told that the output may still be on: at once, and for as long as it is held.
class ReleaseDelivery
{
  public:
    // The diagnosis's exchange of the first n bytes of the request body with target, then its pause;
    // `closing`: it goes out also after a stop.
    using Exchange = std::function<ExchangeResult(uint8_t target, int n, bool closing)>;

    ReleaseDelivery(Exchange exchange, HostChannel& channel, OutputReleases& due, UnitVerdict& verdict);

    OutputReleases& due() { return due_; }
    // A diagnosis begins: the refusals of an earlier one no longer count, and no unit is identified yet.
    void begin();
    const OutputReleases& due() const { return due_; }
    // What identifies the unit behind the link now (the records of its identification as read): what is
    // switched on from now is due to it, and only what is due to it goes out.
    void identified(std::string unit) { due_.identified(std::move(unit)); }
    // `on` goes out to target, `off` due from before it goes out; a switch-on the unit refused switched
    // nothing on, so nothing is due for it unless it was due already.
    ExchangeResult switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                            bool closing);
    // Every release due goes out now, the oldest first, also after a stop (each wait ends with its exchange
    // or the link guard), each answer decoded before the next request.
    void sendAll();
    // At the top of a pass: the releases the unit refused go out again.
    void sendRefused();
    // At the end of the diagnosis, before the closing requests: every release due goes out while the port
    // is there, also over a link given up (the unit may still hear it).
    void sendAtEnd();
    // `off` went out to target with this result: taken, it is forgotten; unanswered or refused, it stays due.
    void settle(uint8_t target, std::span<const uint8_t> off, const ExchangeResult& result);
    // At the end: what the unit did not take stays due, and the user is told that it may still be on.
    void sayLeftOn();
    // Releases are held back from the unit behind the link, told apart from theirs since it was said.
    bool holding() const { return heldSaid_ && due_.holdsOthers(); }

  private:
    Exchange exchange_;
    HostChannel& channel_;
    OutputReleases& due_;
    UnitVerdict& verdict_;
    bool heldSaid_ = false;

    bool held(std::vector<OutputReleases::Release>& releases);
    void send(std::vector<OutputReleases::Release> releases);
};
