#pragma once

#include "frame/CommandWord.h"
#include "units/chassis/abs/AbsProcedure.h"

#include <atomic>
#include <cstdint>

// What the ABS window and its polling and answer threads share. CommandCode is one atomic word that carries
// the data of its command with it (the output item of 6 and 7, the coding data of 3), so the thread never
// sees a command with the data of another.
class AbsCommands
{
  public:
    // Low byte: 1 clear the trouble codes, 2 reset the unit (trouble-code page); 3 write the coding data
    // (bits 8-15 the item of ComboBox1 + 1, bits 16-23 the speed limitation), 6 switch the output in bits
    // 8-15 off, 7 switch it on (page 0).
    std::atomic<int32_t> CommandCode{0};
    // 1: read the write group's data (after writing it when CommandCode is 3).
    std::atomic<int32_t> DataReadPending{0};
    // 1 after the unit took the diagnostic session, 0 after it refused it.
    std::atomic<int32_t> SessionAccepted{0};
    // 1: the outputs go back to the unit (lock, output or page changed).
    std::atomic<int32_t> ActuatorChanged{0};
    // 1: read the hydraulic unit's filling status once.
    std::atomic<int32_t> FillStatusReadPending{0};
    // The item chosen in the output list, mirrored for the thread.
    std::atomic<int32_t> SelectedOutput{0};

    // The procedure dialogs. CommandCode 4 (bleeding) and 5 (filling) carry the dialog's button: start with
    // the step's values, or stop (AbsProcedure's command words).
    // 0 normal polling; 1 the bleeding dialog is open; 2 the filling dialog is open.
    std::atomic<int32_t> ProcedureMode{0};
    // Counts the dialogs opened: the polling thread begins each one afresh.
    std::atomic<uint32_t> ProcedureSession{0};
    // Kept by the polling thread: 1 while a step it started may run in the unit; the circuits bled in order.
    std::atomic<int32_t> RoutineActive{0};
    std::atomic<int32_t> BleedingStage{0};
    // Left by the answer decoding for the polling thread, which clears them before its routine request:
    // the result 73 FB r q as r << 8 | q, and a refusal 7F 31 / 7F 33 as sid << 8 | code.
    std::atomic<int32_t> RoutineAnswer{0};
    std::atomic<int32_t> RoutineRefusal{0};

    void postOutput(int command, int item) { CommandCode = CommandWord::make(command, item); }
    void postCodingWrite(int choice, int speedLimit)
    {
        CommandCode = CommandWord::make(3, choice + 1, speedLimit);
    }

    // A dialog's start that the polling thread has not taken yet is dropped (a stop stays): true when one
    // waited.
    bool dropStart()
    {
        int32_t word = CommandCode.load();
        while (isStart(word))
            if (CommandCode.compare_exchange_weak(word, 0))
                return true;
        return false;
    }
    static bool isStart(int32_t word)
    {
        const int command = CommandWord::byteOf(static_cast<uint32_t>(word), 0);
        const bool procedure = command == AbsProcedure::commandOf(AbsProcedure::kBleeding) ||
                               command == AbsProcedure::commandOf(AbsProcedure::kFilling);
        return procedure && AbsProcedure::actionOf(static_cast<uint32_t>(word)) == AbsProcedure::kStartAction;
    }

    // Bits 8-15 of a command word.
    static int itemOf(uint32_t word) { return CommandWord::byteOf(word, 1); }
};
