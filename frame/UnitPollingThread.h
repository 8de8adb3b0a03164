#pragma once

#include "frame/DeferredStop.h"
#include "frame/LinkSupervisor.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "frame/UnitAnswerThread.h"
#include "frame/UnitExchange.h"
#include "link/LinkOwner.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class ReadOuts;

// The polling thread of a unit diagnosis. In order: log, answer thread, port, wake-up (the unit's success or
// failure line); the unit's session; the unit's start requests, whose answers identify it, with the record
// that names it while something is due to it (and then also after a stop that lands among them, as closing
// requests); what is still due to the unit from an earlier diagnosis, unless its identification named another
// unit; then, until stopped, the link check, the releases the unit refused, and the pass of the page active
// in the window; at the end what is still on switched off, after a stop the unit's closing requests and
// StopCommunication (unless the start requests ended the diagnosis without it); last the tear-down on the
// worker and the window's FinishDiagnosis. A unit derives from it and gives its pass. Every unit's link is
// checked: a lost port or unanswered requests are a lost link, recovered when the unit answers; a unit woken
// again is read again, as at the start, before anything due goes out to it.
class UnitPollingThread : public WorkerThread
{
  public:
    struct Setup
    {
        PollingHost* Host = nullptr;
        LinkSupervisor::Unit Unit; // address, log name, success line, deviations
        bool Pipelined = false;    // SyncDecoding 0 after the start requests; otherwise kept at 1
        const std::atomic<int>* ActivePage = nullptr; // the window's page, mirrored by the GUI thread
        UnitAnswerThread::Setup Answer;               // the unit's addresses and decoder
        LinkOwner Owner;                              // the link, held for the whole diagnosis
        PendingRequests* Pending = nullptr;           // the window's clicks the passes take
        ReleaseLedger* Releases = nullptr;            // the program's releases (none: the thread's own)
        // The window's: what it reads once a run is asked for again by the thread itself once a restored
        // link woke the unit again (may be none).
        const ReadOuts* WindowReadOuts = nullptr;
        // Runs on the worker as the link check takes the link for lost, before the unit's lossTaken() and the
        // TesterPresent tries: a test holds the thread there (may be empty).
        std::function<void()> OnLossTaken;
        // Runs on the worker once each request has been handed to the exchange thread, before its answer is
        // awaited, with the thread's stop: a test holds the thread there (may be empty).
        UnitExchange::RequestHook OnRequestOut;
    };

    explicit UnitPollingThread(Setup setup);
    ~UnitPollingThread() override;

    // Passes run so far; for tests.
    uint64_t passes() const { return passes_.load(); }
    // The user's stop: at once, or once the requests he clicked have gone out in a pass (DeferredStop).
    void stopAfterClicks();

  protected:
    void execute() final;

    // The requests that put the unit into the session its requests need, after each wake-up (the start, a
    // restored link, where the unit is back in its default session): the releases due go out in it.
    virtual void openSession() {}
    // The unit's requests once connected (identification and the like).
    virtual void startRequests() {}
    // Called from startRequests(): no pass runs, and the diagnosis ends without StopCommunication.
    void endWithoutStopCommunication() { closingRequest_ = false; }
    // The user's stop ends what runs now: not inside a whole write, nor while the unit is read for what is
    // due to it.
    bool stopped() const { return terminated() && !goesOutAfterStop(); }
    // One pass of the page's requests and commands.
    virtual void pass(int page) = 0;
    // The unit's requests after a user stop while connected, after the outputs were switched off and before
    // StopCommunication; they go out with closingRequest().
    virtual void endRequests() {}
    // The link check has just taken the link for lost, before its TesterPresent tries (which may bring it
    // back at once): a command the window left in the unit's own members, outside its pending requests, that
    // has not gone out is dropped here and said.
    virtual void lossTaken() {}
    // The link is given up for lost (the TesterPresent tries went unanswered), after the outputs were
    // switched off and before the reconnection: the unit's own part.
    virtual void linkLost() {}
    // The unit answers again after a loss (its session opened again), with the window's read-outs put back
    // before anything read now shows: what the unit is (it may be another one now) is read as the start read
    // it, before the releases due go out. The start requests by default.
    virtual void readUnitAgain() { startRequests(); }
    // The request whose answer alone tells the window's unit from the others of its kind, where its
    // identification does not (none: the identification does). While something is due to the unit it is read
    // with the identification, at the start and after a reconnection, so that the release waits for it too.
    virtual std::span<const uint8_t> namingRequest() const { return {}; }

    // An output switched on or a motion started: `on` goes out to target (the unit's address when none is
    // given), and `off`, the request that switches it off or stops it, is sent at whatever end comes
    // unless switchOff sends it first. It counts as on from before `on` goes out; a switch-on the unit
    // refused switched nothing on. kind: whether the unit's refusal of `off` leaves it running (a test that
    // ends by itself refuses its stop once it has ended).
    using Stop = OutputReleases::Stop;
    bool switchOn(std::span<const uint8_t> on, std::span<const uint8_t> off, Stop kind = Stop::Needed);
    bool switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                  Stop kind = Stop::Needed);
    // `off` goes out: what it switches off is off once the unit took it (a refusal is counted as the
    // frame's releases are).
    bool switchOff(std::span<const uint8_t> off);
    bool switchOff(uint8_t target, std::span<const uint8_t> off);
    // Every output still on is switched off now, each request once, also after a stop (best effort: each
    // request's wait ends with its exchange or the link guard); one the unit did not answer stays on.
    void releaseOutputs() { link_.sendReleases(); }
    bool outputsOn() const { return !link_.releases().empty(); }

    // One request to target: the first n bytes of RequestBody, then the pause to the request interval.
    // The unit's address (link().target(), which a unit may switch with link().setTarget()) stays.
    bool Exchange(uint8_t target, int n);
    // RequestBody := body, then the exchange with the unit's address and the pause.
    bool request(std::initializer_list<uint8_t> body);
    bool request(std::span<const uint8_t> body);
    // A request that goes out also after a stop: its wait ends with the exchange or the link guard. True
    // when answered.
    bool closingRequest(std::span<const uint8_t> body);
    bool closingRequest(std::initializer_list<uint8_t> body);
    // RequestBody := body, then Exchange(target, its length): a unit with several addresses names each
    // request's. False when stopped or nothing was exchanged.
    bool requestTo(uint8_t target, std::initializer_list<uint8_t> body);
    bool requestTo(uint8_t target, std::span<const uint8_t> body);
    // requestTo, and with the ELM327 the header goes back to the unit's address right after it, answered or
    // not, also when a stop came meanwhile (after requestTo only before the next request to the unit).
    bool requestEnclosed(uint8_t target, std::initializer_list<uint8_t> body);
    // While it lives, each answer is decoded before the next request goes out (a write whose outcome the
    // answers report); the mode before it comes back at its end.
    class DecodeEachAnswer
    {
      public:
        DecodeEachAnswer();
        ~DecodeEachAnswer();
        DecodeEachAnswer(const DecodeEachAnswer&) = delete;
        DecodeEachAnswer& operator=(const DecodeEachAnswer&) = delete;

      private:
        uint8_t previous_;
    };
    // While it lives, a write that has started goes on after a stop: its requests still go out and their
    // waits end with the exchange or the link guard, so that the unit gets the whole write or the write's
    // outcome can be told. The reads that identify a unit something is due to go on under it too.
    class WholeWrite
    {
      public:
        explicit WholeWrite(UnitPollingThread& thread) : thread_(thread) { ++thread_.wholeWrite_; }
        ~WholeWrite() { --thread_.wholeWrite_; }
        WholeWrite(const WholeWrite&) = delete;
        WholeWrite& operator=(const WholeWrite&) = delete;

      private:
        UnitPollingThread& thread_;
    };
    // Under DecodeEachAnswer, after an exchange: waits until its answer has been decoded, so that what the
    // answer sets can be read. False on stop, or when the link guard runs out first.
    bool answersDecoded();
    // Writes the unit acknowledges (7B; a refusal, 7F 3B, starts the count again), counted by the answer
    // thread from countWrites() on. writeAcknowledged(times) is true when every answer so far has been
    // decoded and the writes were acknowledged exactly that many times; writeAcknowledged() when at least
    // once. The count is whole only where each answer is decoded before the next request goes out (under
    // DecodeEachAnswer, or in a unit that never pipelines); elsewhere no write counts as acknowledged.
    void countWrites();
    bool writeAcknowledged(int times);
    bool writeAcknowledged();
    // A request of a write that the unit must answer for the write to be whole: one left unanswered fails
    // the write, and the window says `failed` at once, while the rest of the write still goes out.
    bool writeRequest(uint8_t target, std::initializer_list<uint8_t> body, const char* failed);
    // The outcome of a write the user started: a short message, and a failure also said in the window until
    // the next start.
    void tellWrite(bool written, const char* done, const char* failed);
    // Takes a one-shot command member: its value, and 0 left in its place.
    static int32_t take(std::atomic<int32_t>& command) { return command.exchange(0); }

    // Synchronised window steps.
    void ClearErrorGrid();

    LinkSupervisor& link() { return link_; }
    PollingHost& host() { return *setup_.Host; }

  private:
    Setup setup_;
    LinkSupervisor link_;
    std::unique_ptr<UnitAnswerThread> answerThread_;
    std::atomic<uint64_t> passes_{0};
    bool closingRequest_ = true;
    int wholeWrite_ = 0;      // WholeWrite scopes open
    bool identified_ = false; // the unit's identification was read in this diagnosis
    DeferredStop deferredStop_;

    static LinkSupervisor::Unit shownRefusing(LinkSupervisor::Unit unit);
    void startAnswerThread();
    void readNamingWhileDue();
    void releaseAfterIdentification(bool answered);
    void identify(void (UnitPollingThread::*read)());
    void identifyAtEnd();
    void restored();
    void onLinkLost();
    // A request that goes out also after a stop: inside a whole write, and the closing requests.
    bool goesOutAfterStop() const { return wholeWrite_ > 0; }
    // One exchange with target, then the pause; afterStop: it goes out also after a stop, and its wait ends
    // with the exchange or the link guard.
    LinkSupervisor::Result send(uint8_t target, int n, bool afterStop);
    bool writesDecoded();
    void sayWriteFailure(const char* failed); // none: the write went through
};
