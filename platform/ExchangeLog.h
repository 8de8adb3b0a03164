#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The exchange log of the running survey or diagnosis: UTF-8 lines, one write per line, behind a lock.
// "No file" is a state of its own; writing then does nothing.
//
// A line is written whole or not at all: a write the disk refuses is taken back, so the next line never
// joins a cut one. The lines lost that way leave a gap, marked by kGapLine once writing works again. The
// log remembers, for each file it was given, whether the file could not be made (then the file on disk,
// if any, is not this program's log) and whether the log has a gap.
class ExchangeLog
{
  public:
    enum class AfterCopy { Empty, Keep };
    enum class Failure { Create, Write };
    // Told of the first failure of an episode: a file that cannot be made (once until it can be again), a
    // line the disk refuses (once until a line is written again), with the system's error number. Runs on
    // the writing thread.
    using FailureReport = std::function<void(Failure, const std::string& path, int errnum)>;

    static constexpr std::string_view kGapLine = "--- Пропуск: часть записей не удалось сохранить в файл ---";

    ~ExchangeLog();
    bool create(const std::string& path); // anew, empty
    bool append(const std::string& path); // open for appending
    void close();                         // keeps path(), so a finished log can still be saved
    bool isOpen() const;
    std::string path() const;
    void writeLine(std::string_view line); // adds "\n"
    void setFailureReport(FailureReport report);

    // False when the file at path is not a log of this program to save: it could not be made the last
    // time it was asked for, or it is not there.
    bool holdsLog(const std::string& path) const;
    struct CopyResult
    {
        std::string error;                    // what went wrong, with the file and the system's reason
        std::optional<Failure> targetFailure; // the copy could not be created, or not written (also refused)
        int errnum = 0;                       // the system's reason for a failure at either end
        bool readOnlyTarget = false;          // the target is a read-only file, left as it is
        bool ontoItself = false;              // the target is the log itself
        bool incomplete = false;              // the copied log has a gap
    };

    // Copies the log (open or closed) to target (temp file + rename), then empties the log; on any
    // failure keeps it. Copying the log onto itself (the same file, by inode) is refused.
    bool copyTo(const std::string& target, std::string* error = nullptr);
    // Copies the log file at source to target the same way, under the log's lock: the open log when it is
    // that file, else the file on disk. The source is emptied afterwards only when asked and the copy is
    // safe.
    bool copyFile(const std::string& source, const std::string& target, AfterCopy after,
                  CopyResult* result = nullptr);

  private:
    struct FileState
    {
        bool createFailed = false;
        bool gap = false;     // lines were lost since the file was last emptied
        bool failing = false; // the last line was lost; the next one written marks the gap first
    };

    mutable std::mutex mutex_;
    int fd_ = -1;
    long long size_ = 0; // where the next line goes: the end of the last whole line
    bool cut_ = false;   // a refused write could not be taken back
    int errno_ = 0;      // why the last line was refused
    std::string path_;
    std::map<std::string, FileState> files_;
    FailureReport report_;

    // Closes the file in use and opens path; `fresh` empties it.
    bool open(const std::string& path, bool fresh, Failure failure);
    // Writes text at the end of the last whole line; a refused write is taken back.
    bool writeWhole(const std::string& text);
    void emptied(const std::string& path);
};
