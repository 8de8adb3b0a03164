#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>

// A one-shot command member that carries its data with it in one atomic word: the command in the low byte,
// its data in the bytes above. A page's pass takes only its own commands; one of another page stays for it.
namespace CommandWord {

// The command when its low byte is one of those given; it is then cleared.
inline std::optional<uint32_t> take(std::atomic<int32_t>& command, std::initializer_list<int> kinds)
{
    int32_t v = command.load();
    for (;;) {
        bool match = false;
        for (int k : kinds)
            match = match || (v & 0xFF) == k;
        if (!match)
            return std::nullopt;
        if (command.compare_exchange_weak(v, 0))
            return static_cast<uint32_t>(v);
    }
}

// The word of a command (its low byte) with up to three data bytes above it, each the low byte of its value.
inline int32_t make(int command, int byte1 = 0, int byte2 = 0, int byte3 = 0)
{
    return static_cast<int32_t>(
        static_cast<uint32_t>(command & 0xFF) | static_cast<uint32_t>(byte1 & 0xFF) << 8 |
        static_cast<uint32_t>(byte2 & 0xFF) << 16 | static_cast<uint32_t>(byte3 & 0xFF) << 24);
}

// Byte n of a command word.
inline uint8_t byteOf(uint32_t word, int n)
{
    return static_cast<uint8_t>(word >> (8 * n));
}

} // namespace CommandWord
