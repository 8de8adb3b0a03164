#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#if QM_SIM_SERIAL_PORT
#include "platform/SerialPort.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

// The program's end of the simulator's line, for the tests: reads and writes with time limits, through the
// program's own serial layer (a raw descriptor only in a tree that does not have it yet).
class SimLine
{
public:
    bool open(const std::string& path) { return openDevice(path); }
    bool write(const std::vector<uint8_t>& bytes) { return writeBytes(bytes); }
    bool write(const std::string& text) { return writeBytes(std::vector<uint8_t>(text.begin(), text.end())); }

    // Exactly n bytes, or fewer when timeoutMs passes first or the other end vanished (then hungUp()).
    std::vector<uint8_t> read(size_t n, int timeoutMs)
    {
        std::vector<uint8_t> out(n);
        int got = readBytes(out.data(), int(n), timeoutMs);
        out.resize(size_t(std::max(got, 0)));
        return out;
    }

    // Text up to and including the ELM327 prompt '>', or what came before timeoutMs passed.
    std::string readUntilPrompt(int timeoutMs)
    {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.empty() || out.back() != '>') {
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
            uint8_t c;
            if (left <= 0 || readBytes(&c, 1, left) != 1)
                break;
            out += char(c);
        }
        return out;
    }

    bool hungUp() const { return hungUp_; }

private:
    bool hungUp_ = false;

#if QM_SIM_SERIAL_PORT
    SerialPort port_;

    bool openDevice(const std::string& path) { return port_.open(path, 10400); }
    bool writeBytes(const std::vector<uint8_t>& b) { return port_.write(b.data(), int(b.size()), 1000) == int(b.size()); }
    int readBytes(uint8_t* buf, int n, int timeoutMs)
    {
        int got = port_.readAll(buf, n, timeoutMs);
        if (got < 0)
            hungUp_ = true;
        return got;
    }
#else
    struct Fd
    {
        int fd = -1;
        ~Fd()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } fd_;

    bool openDevice(const std::string& path)
    {
        fd_.fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (fd_.fd < 0 || tcgetattr(fd_.fd, &tio) != 0)
            return false;
        cfmakeraw(&tio);
        return tcsetattr(fd_.fd, TCSANOW, &tio) == 0;
    }
    bool writeBytes(const std::vector<uint8_t>& b) { return ::write(fd_.fd, b.data(), b.size()) == ssize_t(b.size()); }
    int readBytes(uint8_t* buf, int n, int timeoutMs)
    {
        int got = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got < n) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd_.fd, POLLIN, 0};
            if (left.count() < 0 || ::poll(&p, 1, int(left.count())) <= 0)
                break;
            ssize_t r = ::read(fd_.fd, buf + got, size_t(n - got));
            if (r <= 0) {
                hungUp_ = true;
                return -1;
            }
            got += int(r);
        }
        return got;
    }
#endif
};
