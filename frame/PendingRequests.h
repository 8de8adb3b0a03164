#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The requests a click leaves for the polling thread (one-shot members it takes when it sends them), each
// with the text that tells the user it was not done. A stop lets the thread send what waits first; what is
// still unsent when the link is lost or the diagnosis ends is dropped and said, never forgotten in silence.
// The window fills it before any diagnosis runs; the thread only reads and takes the members.
class PendingRequests
{
  public:
    // Whether a click waits to be sent, and taking it: the text that says it was not done, none when
    // nothing waited.
    struct Request
    {
        std::function<bool()> Waiting;
        std::function<const char*()> Take;
    };

    void add(Request request) { requests_.push_back(std::move(request)); }
    void add(std::atomic<int32_t>& member, const char* notDone);
    // A command word (CommandWord) whose command is one of these, each with its own text; one of another
    // kind is no request the user waits for.
    using KindTexts = std::vector<std::pair<int, const char*>>;
    void add(std::atomic<int32_t>& word, KindTexts kinds);
    bool waiting() const;
    // Every request still unsent is dropped; the texts that say so, each once, one per line (empty: none).
    QString takeUnsent();

    // The losses of the link the polling thread has taken, and the last one the window has heard of. Until
    // the window hears of a loss its controls still show the link up: a request confirmed then is refused at
    // once, and one that slipped in as the loss was taken is dropped before the passes go on.
    unsigned takeLoss() { return ++lossesTaken_; }
    void heardOfLoss(unsigned losses) { lossesHeard_ = losses; }
    bool everyLossHeard() const { return lossesHeard_.load() == lossesTaken_.load(); }

  private:
    std::vector<Request> requests_;
    std::atomic<unsigned> lossesTaken_{0}; // the thread's
    std::atomic<unsigned> lossesHeard_{0}; // the window's
};
