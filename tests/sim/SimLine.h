#pragma once

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The program's end of the simulator's line, for the tests: raw reads and writes with time limits.
class SimLine
{
public:
    ~SimLine()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool open(const std::string& path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return false;
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        return tcsetattr(fd_, TCSANOW, &tio) == 0;
    }

    bool write(const std::vector<uint8_t>& bytes) { return ::write(fd_, bytes.data(), bytes.size()) == ssize_t(bytes.size()); }
    bool write(const std::string& text) { return write(std::vector<uint8_t>(text.begin(), text.end())); }

    // Exactly n bytes, or fewer when timeoutMs passes first; -1 in closed when the other end vanished.
    std::vector<uint8_t> read(size_t n, int timeoutMs)
    {
        std::vector<uint8_t> out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < n && waitReadable(deadline)) {
            uint8_t buf[512];
            ssize_t got = ::read(fd_, buf, std::min(sizeof buf, n - out.size()));
            if (got <= 0) {
                hungUp_ = true;
                break;
            }
            out.insert(out.end(), buf, buf + got);
        }
        return out;
    }

    // Text up to and including the ELM327 prompt '>', or what came before timeoutMs passed.
    std::string readUntilPrompt(int timeoutMs)
    {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while ((out.empty() || out.back() != '>') && waitReadable(deadline)) {
            char c;
            if (::read(fd_, &c, 1) != 1) {
                hungUp_ = true;
                break;
            }
            out += c;
        }
        return out;
    }

    void purge() { tcflush(fd_, TCIOFLUSH); }
    bool hungUp() const { return hungUp_; }

private:
    int fd_ = -1;
    bool hungUp_ = false;

    bool waitReadable(std::chrono::steady_clock::time_point deadline)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, int(left.count()));
        if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN))
            hungUp_ = true;
        return r > 0 && (p.revents & POLLIN);
    }
};
