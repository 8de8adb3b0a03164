#pragma once

#include "frame/UnitPollingThread.h"
#include "frame/UnitWindow.h"

#include <atomic>
#include <cstdint>
#include <functional>

class QPushButton;
class StringGrid;

// A unit that exists only for the tests of the frame: at its own address, two pages (values, trouble
// codes), a value grid, a code grid and one command (clear the codes, taken on the codes page), and on
// demand an identification read once connected, or no exchange at all.
class TestUnit : public UnitWindow
{
  public:
    static constexpr uint8_t Address = 0x5A;
    static constexpr uint8_t Neighbour = 0x5B; // another unit on the line

    TestUnit();

    StringGrid* StringGrid1 = nullptr;        // trouble codes (page 1)
    StringGrid* StringGrid2 = nullptr;        // values (page 0)
    QPushButton* Button1 = nullptr;           // clears the trouble codes (CommandCode 1; page 1)
    std::atomic<int32_t> CommandCode{0};      // 1: clear the trouble codes
    std::atomic<int32_t> NeighbourRequest{0}; // 1: one read sent to the neighbour instead (page 0)
    std::atomic<int32_t> WriteRequest{0};     // 1: TesterPresent, then one write, after the read (page 0)
    std::atomic<bool> Writing{false};         // the polling thread is inside that write
    std::atomic<bool> TesterPresentDecoded{false}; // its TesterPresent's answer decoded as it returned
    std::atomic<bool> WriteExchanged{false};       // the write's exchange has returned
    std::atomic<int> WriteAcks{-1}; // then the acknowledgements counted; -2: its answer not decoded
    // WriteRequest 2 (each answer decoded before the next request) or 3 (pipelined): the same write, judged
    // by the frame: 1 acknowledged, 0 not.
    std::atomic<int> WriteAcknowledged{-1};
    bool lostOnSilentPass = false; // a lost link is a whole pass unanswered
    bool pipelined = false;
    bool readsIdentification = false; // one start request, [1A 80], before the passes
    bool exchanges = true;            // false: a unit this program cannot talk to
    uint8_t secondAddress = 0;        // K-Line: woken when Address stays silent
    AnswerLink* answerLink = nullptr; // the answer thread's view of the link; none: the link object
    // Runs on the answer thread with every answer of the unit, before it is decoded.
    std::function<void(const AnswerPayload&)> onAnswer;
    // Runs on the polling thread when, inside the write of WriteRequest 1, it begins to wait for an answer
    // not yet decoded.
    std::function<void()> onDecodeAwaited;

    UnitPollingThread* thread() const { return current_; }

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    bool exchangesWithUnit() const override { return exchanges; }
    StringGrid* errorGrid() override { return StringGrid1; }

  private:
    UnitPollingThread* current_ = nullptr;
};

// The frame's test scenario: the unit's values, codes and clearing, and a neighbour that answers too.
inline const char* const TestUnitScenario = R"(
unit 5A testunit
1A 80 -> 5A 80 51 4D
21 01 -> 61 01 {ramp 0 200 20} 2A
18 00 FF 00 -> 58 02 01 23 A0 04 56 20
14 FF 00 -> 54 FF 00
3B 01 0F -> 7B 01
unit 5B neighbour
session open
21 01 -> 61 01 EE EE
)";
