#pragma once

#include "answer/AnswerLink.h"
#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/DisplayHold.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QObject;

// What one accepted answer asks for: link-object changes, and the window's display step, which runs on
// the GUI thread after the display steps of every earlier answer.
struct UnitAnswer
{
    LinkEffects Link;
    std::function<void()> Display;
    // An identification, or a record whose length tells the unit: the name of the other unit it names, or
    // empty when it names the window's own.
    std::optional<std::string> OtherUnit;
    // A record shorter than the window's own layout of it: it holds no data, and the log says so.
    bool Incomplete = false;
};

// A unit's decoder: a function of the payload (byte 0 the response service identifier), and whether its
// answers tell which unit sent them (UnitAnswer::OtherUnit): then nothing they show goes to the window before
// they have (DisplayHold).
struct UnitDecoder
{
    std::function<void(const AnswerPayload& payload, UnitAnswer& answer)> Decode;
    bool Names = false;
};

// The answer thread of a unit diagnosis. It waits until polling has started, then for each answer: waits
// for the exchange event of the current mode, takes the frame out under Hub().RxLock when one of the
// unit's addresses sent it (and clears it, so it is decoded once), answers C1 (Connected := 1) and 7E
// (TesterPresentOk := 1) itself, runs the unit's decoder, applies its link changes, logs an incomplete
// answer, posts its display step, and raises AnswerProcessedEvent, accepted or not (decoding one by one, as
// soon as the frame is taken: the exchange then waits for the decoding with waitDecoded()). Its owner starts
// it and stops it with stopAndJoin(); every wait returns on stop. Where the answers name the unit, their
// display steps wait until it has been told (displayHold()); while the unit's last naming names another unit
// than the window's, nothing it answers is shown: the display steps are dropped, and what the window showed
// of the unit before is forgotten when the naming first comes (Setup::OnOtherUnit).
class UnitAnswerThread : public WorkerThread
{
  public:
    struct Setup
    {
        std::vector<uint8_t> Sources; // the unit's addresses
        UnitDecoder Decoder;          // its function may be empty: only C1 and 7E are handled
        QObject* Context = nullptr;   // the window: display steps are dropped once it is gone
        AnswerLink* Link = nullptr;   // the link object COMPortFunc when not set
        // Told what each identification says of the unit (UnitAnswer::OtherUnit).
        std::function<void(std::string otherUnit)> OnNaming;
        // Posted in the window's context when a naming first names another unit, after the display steps
        // of every earlier answer.
        std::function<void()> OnOtherUnit;
        // Run in the window's context, in order with the display steps: whether the answers have told the
        // unit (DisplayHold). May be empty.
        DisplayHold::Told OnTold;
        // Runs on the waiting thread when waitDecoded() begins to wait for an answer not yet decoded: a test
        // that holds a decoding learns that the polling thread waits for it (may be empty).
        std::function<void()> OnDecodeAwaited;
    };

    explicit UnitAnswerThread(Setup setup);
    ~UnitAnswerThread() override;

    // Where the display steps wait until the answers have told the unit. Any thread.
    DisplayHold& displayHold() { return hold_; }

    // Answers accepted so far; for tests.
    uint64_t accepted() const { return accepted_.load(); }

    // Waits until no answer of the unit's addresses waits in the link's frame and no answer is being
    // decoded: every answer stored so far has had its effects. Meant for one-by-one decoding, where the
    // thread takes each answer as it comes. False on stop or after timeoutMs.
    bool waitDecoded(std::stop_token stop, int timeoutMs);

    // From now on every positive answer decoded is part of what identifies the unit, until takeIdentity().
    void collectIdentity();
    // The bytes of those answers, in order; the collecting ends. Any thread.
    std::string takeIdentity();

  protected:
    void execute() override;

  private:
    Setup setup_;
    std::unique_ptr<AnswerLink> ownLink_;
    std::atomic<uint64_t> accepted_{0};
    std::mutex passLock_;
    std::condition_variable_any passEnded_;
    bool inPass_ = false; // an answer taken and not yet decoded
    DisplayHold hold_;
    std::mutex identityLock_;
    std::optional<std::string> identity_; // collected while set

    void addToIdentity(const AnswerPayload& payload);

    void name(std::string otherUnit);
    void decode(const AnswerPayload& payload);
    void setInPass(bool inPass);
    bool answerWaiting() const;
};
