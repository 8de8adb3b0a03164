#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe made where a file is expected. Opening it for reading waits until someone opens it for
// writing, so a reader that opens it blindly never returns; after `bound` a writer comes and goes, which
// lets such a reader go on (it reads an empty file), and released() then tells that the reader had waited.
// ok() is false when the pipe could not be made.
class FifoInPlace
{
  public:
    explicit FifoInPlace(std::string path, std::chrono::milliseconds bound = std::chrono::seconds(5))
        : path_(std::move(path))
    {
        ok_ = ::mkfifo(path_.c_str(), 0644) == 0;
        if (ok_)
            guard_ = std::jthread([this, bound](std::stop_token stop) { release(stop, bound); });
    }
    ~FifoInPlace()
    {
        guard_.request_stop();
        if (guard_.joinable())
            guard_.join();
        ::unlink(path_.c_str());
    }
    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    bool ok() const { return ok_; }
    bool released() const { return released_; }

  private:
    std::string path_;
    bool ok_ = false;
    std::atomic<bool> released_{false};
    std::jthread guard_;

    void release(std::stop_token stop, std::chrono::milliseconds bound)
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Succeeds only while a reader waits in its open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
        }
    }
};
