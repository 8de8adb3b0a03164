/*
 * Converts a procedure step to a command word and back, and builds the routine FB requests that
 * start it, stop it and ask for its result. The dialog packs its wish with startWord or stopWord;
 * actionOf and stepOf unpack such a word, and the step then feeds startRequest or stopRequest. A
 * result byte has to pass endsStep before eventOf is asked about it. Nothing here keeps state: the
 * bleeding stage is passed in and returned.
 */
#include "units/chassis/abs/AbsProcedure.h"

#include "frame/CommandWord.h"
#include "link/TUnitCode.h"

#include <algorithm>
#include <charconv>

namespace AbsProcedure {

namespace {

constexpr uint8_t kRoutine = 0xFB;

uint8_t byteOf(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

uint8_t optionOf(int mode)
{
    // Any mode but kBleeding counts as filling, 0 included; commandOf does the same.
    return mode == kBleeding ? 0x02 : 0x01;
}

int commandOf(int mode)
{
    return mode == kBleeding ? 4 : 5;
}

int32_t startWord(const Step& step)
{
    // Each value has one byte of the word, so both must fit 0 to 255. Circuit 2 with 4 cycles
    // gives bytes 4, 1, 2, 4 from the lowest up.
    return CommandWord::make(commandOf(step.Mode), kStartAction, step.First, step.Second);
}

int32_t stopWord(int mode)
{
    return CommandWord::make(commandOf(mode), kStopAction);
}

Step stepOf(uint32_t word)
{
    const int mode = CommandWord::byteOf(word, 0) == 4 ? kBleeding : kFilling;
    return {mode, CommandWord::byteOf(word, 2), CommandWord::byteOf(word, 3)};
}

int actionOf(uint32_t word)
{
    return CommandWord::byteOf(word, 1);
}

Bytes startRequest(int unitCode, const Step& step)
{
    // Circuit 2 with 4 cycles gives 31 FB 02 02 FF 00 04.
    if (step.Mode == kBleeding)
        return {0x31, kRoutine, 0x02, byteOf(step.First), 0xFF, 0x00, byteOf(step.Second)};
    return {0x31, kRoutine, 0x01, 0xFF, byteOf(fillingTime(unitCode, step.First)), 0xFF, byteOf(step.Second)};
}

// ABS 9.0 repeats the step's values with the routine off; the others name only the routine.
Bytes stopRequest(int unitCode, const Step& step)
{
    if (unitCode != ucAbs90)
        return {0x31, kRoutine, optionOf(step.Mode), 0x00};
    if (step.Mode == kBleeding)
        return {0x31, kRoutine, 0x02, byteOf(step.First), 0x00, 0x00, byteOf(step.Second)};
    return {0x31, kRoutine, 0x01, 0x00, byteOf(fillingTime(unitCode, step.First)), 0xFF, byteOf(step.Second)};
}

Bytes resultRequest(int mode)
{
    return {0x33, kRoutine, optionOf(mode)};
}

int fillingTime(int unitCode, int item)
{
    // Item 3 is 50 s on ABS 9.0 and 80 s on the others.
    return unitCode == ucAbs90 ? 20 + 10 * item : 50 + 10 * item;
}

std::optional<int> pauseOf(std::string_view text)
{
    // Digits only: no sign, no blanks.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = -1;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for an int set ec; "151" parses but exceeds the limit. Leading zeros pass,
    // so "015" is 15.
    if (ec != std::errc() || value > kPauseMax)
        return std::nullopt;
    return value;
}

int nextStage(int stage, int circuit)
{
    if (circuit < 1 || circuit > kCircuits)
        return 0;
    if (circuit == 1)
        return 1;
    // At stage 2 circuit 3 gives 3, while repeating circuit 2 or jumping to 4 drops the count to
    // 0.
    return circuit == stage + 1 ? circuit : 0;
}

std::optional<uint8_t> statusByte(int mode, uint8_t q)
{
    switch (q) {
    case kIncomplete:
        return 0xAA;
    case kFailed:
        return 0xEE;
    case kDone:
        return mode == kFilling ? std::optional<uint8_t>(0x00) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool endsStep(uint8_t q)
{
    return q == kDone || q == kIncomplete || q == kFailed;
}

Event eventOf(uint8_t q)
{
    // Everything but done and incomplete becomes Failed, even a byte that ends no step.
    return q == kDone ? Event::Done : q == kIncomplete ? Event::Incomplete : Event::Failed;
}

} // namespace AbsProcedure
