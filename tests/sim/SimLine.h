#pragma once

#include "platform/SerialPort.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The program's end of the simulator's line, for the tests: the program's own serial port, with byte
// and prompt reads bounded in time.
class SimLine
{
  public:
    bool open(const std::string& path) { return port_.open(path, 10400); }
    bool write(const std::vector<uint8_t>& b)
    {
        return port_.write(b.data(), int(b.size()), 1000) == int(b.size());
    }
    bool write(const std::string& text) { return write(std::vector<uint8_t>(text.begin(), text.end())); }

    // Exactly n bytes, or fewer when timeoutMs passes first or the other end vanished (then hungUp()).
    std::vector<uint8_t> read(size_t n, int timeoutMs)
    {
        std::vector<uint8_t> out(n);
        out.resize(size_t(std::max(readBytes(out.data(), int(n), timeoutMs), 0)));
        return out;
    }

    // Text up to and including the ELM327 prompt '>', or what came before timeoutMs passed.
    std::string readUntilPrompt(int timeoutMs)
    {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.empty() || out.back() != '>') {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            uint8_t c;
            if (left.count() <= 0 || readBytes(&c, 1, int(left.count())) != 1)
                break;
            out += char(c);
        }
        return out;
    }

    bool hungUp() const { return hungUp_; }

  private:
    SerialPort port_;
    bool hungUp_ = false;

    int readBytes(uint8_t* buf, int n, int timeoutMs)
    {
        int got = port_.readAll(buf, n, timeoutMs);
        if (got < 0)
            hungUp_ = true;
        return got;
    }
};
