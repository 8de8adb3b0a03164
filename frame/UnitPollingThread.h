#pragma once

#include "frame/DiagnosisThread.h"
#include "frame/LinkSupervisor.h"
#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"
#include "frame/UnitAnswerThread.h"
#include "frame/UnitExchange.h"
#include "link/LinkOwner.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class ReadOuts;

// The polling thread of a unit diagnosis: the diagnosis's steps (DiagnosisThread) with the unit's answer
// thread, its page's passes, its outputs and its writes. A unit derives from it and gives its pass.
class UnitPollingThread : public DiagnosisThread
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
        ReleaseRole Releases;                         // the program's releases, the window, an end's try
        // The window's: what it reads once a run is asked for again by the thread itself once a restored
        // link woke the unit again (may be none).
        const ReadOuts* WindowReadOuts = nullptr;
        // Runs on the worker as the link check takes the link for lost, before the unit's lossTaken() and the
        // TesterPresent tries: a test holds the thread there (may be empty).
        std::function<void()> OnLossTaken;
        // Runs on the worker with each request, before it goes and once it is on its way
        // (UnitExchange::RequestHook): a test holds the thread there (may be empty).
        UnitExchange::RequestHook OnRequest;
    };

    explicit UnitPollingThread(Setup setup);
    ~UnitPollingThread() override;

  protected:
    // One pass of the page's requests and commands.
    virtual void pass(int page) = 0;

    // An output switched on or a motion started: `on` goes out to target (the unit's address when none is
    // given), and `off`, the request that switches it off or stops it, is sent at whatever end comes
    // unless switchOff sends it first. It counts as on from before `on` goes out; a switch-on the unit
    // refused switched nothing on. The stop of a test that may end by itself is such a release too: only
    // the unit's taking it tells that nothing runs there any more. `name` is what the window calls the
    // output, from the table the window shows it from (empty where it has no name): what may still be on
    // is said by it.
    bool switchOn(std::span<const uint8_t> on, std::span<const uint8_t> off, std::string_view name);
    bool switchOn(uint8_t target, std::span<const uint8_t> on, std::span<const uint8_t> off,
                  std::string_view name);
    // `off` goes out: what it switches off is off once the unit took it (a refusal is counted as the
    // frame's releases are).
    bool switchOff(std::span<const uint8_t> off);
    bool switchOff(uint8_t target, std::span<const uint8_t> off);
    // requestTo, and with the ELM327 the header goes back to the unit's address right after it, answered or
    // not, also when a stop came meanwhile (after requestTo only before the next request to the unit).
    bool requestEnclosed(uint8_t target, std::initializer_list<uint8_t> body);
    // Writes the unit acknowledges (7B; a refusal, 7F 3B, starts the count again), counted by the answer
    // thread from countWrites() on. writeAcknowledged(times) is true when every answer so far has been
    // decoded and the writes were acknowledged exactly that many times; writeAcknowledged() when at least
    // once. The count is whole only where each answer is decoded before the next request goes out (under
    // DecodeEachAnswer, or in a unit that never pipelines); elsewhere no write counts as acknowledged.
    void countWrites();
    bool writeAcknowledged(int times);
    bool writeAcknowledged();
    // The step that prepares a write (a session, a routine the write needs), inside the write's WholeWrite:
    // its answer is awaited also after a stop, bounded as every answer is, and `took` reads from the decoded
    // answer whether the unit took it. True when the write itself may go out: the unit took the preparation
    // and no stop came meanwhile. Otherwise nothing of the write goes out and the unit is left as found.
    bool prepareWrite(uint8_t target, std::initializer_list<uint8_t> body, const std::function<bool()>& took);
    // A request of a write that the unit must answer for the write to be whole: one left unanswered fails
    // the write, and the window says `failed` at once, while the rest of the write still goes out.
    bool writeRequest(uint8_t target, std::initializer_list<uint8_t> body, const char* failed);
    // The outcome of a write the user started: a short message, and a failure also said in the window until
    // the next start.
    void tellWrite(bool written, const char* done, const char* failed);
    // Takes a one-shot command member: its value, and 0 left in its place. What the user asked waits in it
    // (0 is returned) until the answers have told the window's unit (LinkSupervisor::clicksGo); a read the
    // window asks for itself does not.
    int32_t take(std::atomic<int32_t>& command);
    // The same for a command word (CommandWord::take): the command when it is one of these kinds.
    std::optional<uint32_t> takeWord(std::atomic<int32_t>& word, std::initializer_list<int> kinds);

    // Synchronised window steps.
    void ClearErrorGrid();

  private:
    Setup setup_;
    std::unique_ptr<UnitAnswerThread> answerThread_;

    static Start diagnosisStart(Setup& setup);
    void startAnswerThread() final;
    void stopAnswerThread() final;
    bool collectIdentity() final;
    std::string takeIdentity() final;
    bool waitDecoded(std::stop_token stop, int timeoutMs) final;
    void forgetShown() final;
    bool pipelined() const final { return setup_.Pipelined; }
    void runPass() final;
    bool writesDecoded();
    bool clickWaits(const std::atomic<int32_t>& member) const;
    void sayWriteFailure(const char* failed); // none: the write went through
};
