#pragma once

#include "frame/DeferredStop.h"
#include "frame/LinkSupervisor.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "link/LinkOwner.h"
#include "platform/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <stop_token>
#include <string>

// The polling thread of every diagnosis, the engine's and each unit's. In order: log, answer thread, port,
// wake-up (the unit's success or failure line); the unit's session; the unit's start requests, whose answers
// identify it, with the record that names it while something is due to it (and then also after a stop that
// lands among them, as closing requests); what is still due to the unit from an earlier diagnosis, unless
// its identification named another unit; then, until stopped, the link check, the releases the unit refused,
// and a pass; at the end what is still on switched off, after a stop the unit's closing requests and
// StopCommunication (unless the start requests ended the diagnosis without it); last the tear-down on the
// worker and the window's FinishDiagnosis. A unit woken again after a lost link is read again, as at the
// start, before anything due goes out to it. The engine and each unit derive from it and give their passes.
class DiagnosisThread : public WorkerThread
{
  public:
    // What every diagnosis is handed by its window.
    struct Start
    {
        PollingHost* Host = nullptr;
        LinkUnit Unit;                      // address, log name, success line, deviations
        LinkOwner Owner;                    // the link, held for the whole diagnosis
        PendingRequests* Pending = nullptr; // the window's clicks the passes take
        ReleaseRole Releases;               // the program's releases, the window, an end's try
        // Runs on the worker as the link check takes the link for lost, before the unit's lossTaken() and the
        // TesterPresent tries: a test holds the thread there (may be empty).
        std::function<void()> OnLossTaken;
        // Runs on the worker with each request, before it goes and once it is on its way
        // (UnitExchange::RequestHook): a test holds the thread there (may be empty).
        UnitExchange::RequestHook OnRequest;
    };

    ~DiagnosisThread() override;

    // Passes run so far; for tests.
    uint64_t passes() const { return passes_.load(); }
    // The user's stop: at once, or once the requests he clicked have gone out in a pass (DeferredStop).
    void stopAfterClicks();

  protected:
    explicit DiagnosisThread(Start start);

    void execute() final;

    // The answer thread, started inside the connection before the port opens, and stopped at the end.
    virtual void startAnswerThread() = 0;
    virtual void stopAnswerThread() = 0;
    // From now on the answers decoded are what identifies the unit, until takeIdentity() (the bytes, in
    // order). False: no answer thread collects them.
    virtual bool collectIdentity() = 0;
    virtual std::string takeIdentity() = 0;
    // Every answer stored so far has been decoded; false on stop or after timeoutMs.
    virtual bool waitDecoded(std::stop_token stop, int timeoutMs) = 0;
    // The unit answered its first wake-up, before its session is opened.
    virtual void connected() {}
    // The requests that put the unit into the session its requests need, after each wake-up (the start, a
    // restored link, where the unit is back in its default session): the releases due go out in it.
    virtual void openSession() {}
    // The unit's requests once connected (identification and the like).
    virtual void startRequests() {}
    // The unit answers again after a loss (its session opened again): what the window shows goes before
    // the unit is read again.
    virtual void forgetShown() = 0;
    // What the unit is (it may be another one now) is read as the start read it, before the releases due go
    // out. The start requests by default.
    virtual void readUnitAgain() { startRequests(); }
    // Each answer decoded as it comes during the passes (false: each before the next request goes out).
    virtual bool pipelined() const { return true; }
    // Before the releases the unit refused go out in a pass: what the unit requires for them (an access).
    virtual LinkSupervisor::Flow enterPass() { return LinkSupervisor::Flow::Go; }
    // One pass of the requests and commands of the page on show.
    virtual void runPass() = 0;
    // The unit's requests after a user stop while connected, after the outputs were switched off and before
    // StopCommunication; they go out with closingRequest().
    virtual void endRequests() {}
    // The link check has just taken the link for lost, before its TesterPresent tries (which may bring it
    // back at once): a command the window left outside its pending requests that has not gone out is dropped
    // here and said.
    virtual void lossTaken() {}
    // The link is given up for lost (the TesterPresent tries went unanswered), after the outputs were
    // switched off and before the reconnection.
    virtual void linkLost() {}

    // Called from startRequests(): no pass runs, and the diagnosis ends without StopCommunication.
    void endWithoutStopCommunication() { closingRequest_ = false; }
    // The user's stop ends what runs now: not inside a whole write, nor while the unit is read for what is
    // due to it.
    bool stopped() const { return terminated() && !goesOutAfterStop(); }

    // While it lives, each exchange returns only once its answer has been decoded, so each answer is decoded
    // before the next request goes out (a write whose outcome the answers report); the mode before it comes
    // back at its end.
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
        explicit WholeWrite(DiagnosisThread& thread) : thread_(thread) { ++thread_.wholeWrite_; }
        ~WholeWrite() { --thread_.wholeWrite_; }
        WholeWrite(const WholeWrite&) = delete;
        WholeWrite& operator=(const WholeWrite&) = delete;

      private:
        DiagnosisThread& thread_;
    };
    // Under DecodeEachAnswer, after an exchange: waits until its answer has been decoded, so that what the
    // answer sets can be read. False on stop, or when the link guard runs out first.
    bool answersDecoded();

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
    // One exchange with target, then the pause; afterStop: it goes out also after a stop, and its wait ends
    // with the exchange or the link guard.
    LinkSupervisor::Result send(uint8_t target, int n, bool afterStop);
    // A request that goes out also after a stop: inside a whole write, and the closing requests.
    bool goesOutAfterStop() const { return wholeWrite_ > 0; }

    // Every output still on is switched off now, each request once, also after a stop (best effort: each
    // request's wait ends with its exchange or the link guard); one the unit did not answer stays on.
    void releaseOutputs() { link_.sendReleases(); }
    bool outputsOn() const { return !link_.releases().empty(); }

    LinkSupervisor& link() { return link_; }
    const LinkSupervisor& link() const { return link_; }
    PollingHost& host() { return host_; }
    const PendingRequests* pending() const { return pending_; }

  private:
    PollingHost& host_;
    PendingRequests* pending_;
    LinkSupervisor link_;
    std::atomic<uint64_t> passes_{0};
    bool closingRequest_ = true;
    int wholeWrite_ = 0;      // WholeWrite scopes open
    bool identified_ = false; // the unit's identification was read in this diagnosis
    DeferredStop deferredStop_;
    std::function<void()> onLossTakenHook_;

    void runPasses(bool& stoppedByUser);
    void identify(void (DiagnosisThread::*read)());
    void identifyAtEnd();
    void readNamingWhileDue();
    void releaseAfterIdentification(bool answered);
    void restored();
    void onLossTaken();
    void onLinkLost();
};
