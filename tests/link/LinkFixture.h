#pragma once

#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "sim/Simulator.h"
#include "tests/support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

// A program folder, the simulator on a pseudo-terminal mapped to "COM1", the exchange log and a
// recorder in place of the link's message boxes. Every test leaves the port closed.
class LinkFixture : public ::testing::Test
{
  protected:
    struct Box
    {
        std::string caption;
        std::string text;
    };
    struct Result
    {
        EventHub::Id end = EventHub::Count;             // AnswerReadyEvent or AnswerProcessedEvent
        EventHub::Wait done = EventHub::Wait::TimedOut; // the wait for ExchangeDoneEvent
        std::vector<uint8_t> frame;                     // RxFrame as stored, up to RxCount
    };

    void SetUp() override;
    void TearDown() override;

    // Starts the simulator with the given units and opens the port for the adapter kind.
    void startSim(SimOptions options, const std::string& scenario);
    // Pulls the line away and returns once the simulator has really closed its end.
    void unplug();
    // Starts the simulator again (on the same fixed path, when it has one), as a re-plugged adapter.
    void replug();
    void openPort();

    // A request put on the line from a clean port, without waiting for its answer.
    bool send(uint8_t target, std::initializer_list<uint8_t> body);
    // One request the way a polling thread with a synchronous answer thread makes it.
    Result exchange(uint8_t target, std::initializer_list<uint8_t> body);

    std::vector<std::string> logLines() const; // the exchange log, split at line feeds
    std::string logText() const;
    std::vector<Box> boxes() const;
    std::vector<uint8_t> rxFrame() const;

    ProgramFolder folder_;
    Simulator* sim_ = nullptr;
    TCOMPortFunc& link_ = COMPortFunc;

  private:
    mutable std::mutex boxMutex_;
    std::vector<Box> boxes_;
    std::unique_ptr<Simulator> simOwner_;
};

// A unit at 0x10 answering at once to everything these tests ask.
inline const char* const EngineScenario = R"(
unit 10 engine
session open
21 01 -> 61 01 0A 0B
21 02 -> 61 02 01 02 03 04 05 06 07 08 09 0A
1A 80 -> 5A 80 "LADA"/8
3E 00 -> 7E 00
)";
