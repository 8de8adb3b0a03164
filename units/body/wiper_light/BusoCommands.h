#pragma once

#include "frame/CommandWord.h"

#include <atomic>
#include <cstdint>
#include <optional>

// What the wiper and light window asks of its polling thread, and the answers' flags the thread reads.
// A command carries what it needs, captured at the click, in the same atomic word: the thread takes the
// command and its test item or level together.
class BusoCommands
{
  public:
    enum Command : int32_t {
        ClearCodes = 1,   // trouble-code page
        ActuatorTest = 2, // parameters page: the test item
        WriteLevel = 3,   // parameters page: the headlight sensitivity level
    };

    struct Order
    {
        int32_t Command = 0;
        int Argument = 0;
    };

    // The command in the low byte, its argument in the next.
    std::atomic<int32_t> CommandCode{0};
    // 1 while the last status record had the wiper lever in the interval/automatic position.
    std::atomic<int32_t> WiperLeverAuto{0};
    // 1 once the unit took the sensitivity write.
    std::atomic<int32_t> WriteResult{0};

    void ask(Command command, int argument = 0) { CommandCode = CommandWord::make(command, argument); }

    // The order a command word taken from CommandCode carries (none: no order).
    static Order orderOf(std::optional<uint32_t> word)
    {
        if (!word)
            return {};
        return {CommandWord::byteOf(*word, 0), CommandWord::byteOf(*word, 1)};
    }
};
