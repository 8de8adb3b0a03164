#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A file opened for reading only when it is a regular file (links followed). A named pipe, a device or a
// socket is refused without waiting on it: opening a pipe blocks until someone writes to it, and opening
// a device can act on it. The settings, a window's state, a tolerance file and the port map are read so.
class RegularFile
{
  public:
    enum class Status { Open, Missing, Folder, NotRegular, Unreadable };

    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return status_; }
    bool isOpen() const { return status_ == Status::Open; }
    // Reads up to max bytes from the start: fewer only at the end of the file; nothing on a read error.
    std::optional<std::string> read(std::size_t max);
    // What stands at path, without opening it: Open for a regular file, else the refusal opening gives.
    static Status check(const std::string& path);

  private:
    int fd_ = -1;
    Status status_ = Status::Unreadable;

    std::size_t sizeNow() const; // what the open file says it holds
};
