#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

// The exchange log of the running survey or diagnosis: UTF-8 lines, one write per line, behind a lock.
// "No file" is a state of its own; writing then does nothing.
class ExchangeLog
{
public:
    enum class AfterCopy { Empty, Keep };

    ~ExchangeLog();
    bool create(const std::string& path); // anew, empty
    bool append(const std::string& path); // open for appending
    void close();                         // keeps path(), so a finished log can still be saved
    bool isOpen() const;
    std::string path() const;
    void writeLine(std::string_view line); // adds "\n"
    // Copies the log (open or closed) to target (temp file + rename), then empties the log; on any
    // failure keeps it. Copying the log onto itself (the same file, by inode) is refused.
    bool copyTo(const std::string& target, std::string* error = nullptr);
    // Copies the log file at source to target the same way, under the log's lock: the open log when it is
    // that file, else the file on disk. The source is emptied afterwards only when asked and the copy is safe.
    bool copyFile(const std::string& source, const std::string& target, AfterCopy after,
                  std::string* error = nullptr);

private:
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;

    // Closes the file in use and opens path with the fopen mode.
    bool open(const std::string& path, const char* mode);
};
