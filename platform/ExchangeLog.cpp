#include "platform/ExchangeLog.h"

#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Copies the rest of an open file into the writer; false when reading or writing failed.
bool copyContents(int from, AtomicFileWriter& to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!to.write(buffer, size_t(n)))
            return false;
    }
}

// Copies the open source file to target as a whole (temporary file + rename); refuses a target that is
// the source itself.
bool copyOver(int source, const std::string& sourcePath, const std::string& target,
              ExchangeLog::CopyResult& result)
{
    struct stat sourceInfo;
    struct stat targetInfo;
    if (::fstat(source, &sourceInfo) != 0) {
        result.errnum = errno;
        result.error = systemError(sourcePath);
        return false;
    }
    if (::stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        result.ontoItself = true;
        result.targetFailure = ExchangeLog::Failure::Write;
        result.error = "the log cannot be copied onto itself";
        return false;
    }
    AtomicFileWriter file(target);
    if (file.create() && copyContents(source, file) && file.commit())
        return true;
    // A read error of the source is told by errno, a write error at the target by the writer.
    errno = file.lastErrno() != 0 ? file.lastErrno() : errno;
    result.errnum = errno;
    result.error = systemError(target);
    result.readOnlyTarget = file.readOnlyTarget();
    const bool refused = file.created() || file.readOnlyTarget(); // a read-only file is not written
    result.targetFailure = refused ? ExchangeLog::Failure::Write : ExchangeLog::Failure::Create;
    return false;
}
} // namespace

ExchangeLog::~ExchangeLog()
{
    close();
}

bool ExchangeLog::create(const std::string& path)
{
    return open(path, true, Failure::Create);
}

bool ExchangeLog::append(const std::string& path)
{
    return open(path, false, Failure::Write);
}

// A log that cannot be made anew leaves whatever file was there; it is not this log. A log that cannot be
// reopened to go on loses its next lines.
bool ExchangeLog::open(const std::string& path, bool fresh, Failure failure)
{
    std::unique_lock lock(mutex_);
    if (fd_ >= 0)
        ::close(fd_);
    path_ = path;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : 0);
    fd_ = ::open(path.c_str(), flags, 0666);
    const int errnum = errno;
    FileState& file = files_[path];
    bool firstFailure = false;
    if (fd_ < 0) {
        firstFailure = failure == Failure::Create ? !file.createFailed : !file.failing;
        if (failure == Failure::Create)
            file = FileState{.createFailed = true};
        else
            file.gap = file.failing = true;
    } else {
        size_ = ::lseek(fd_, 0, SEEK_END);
        if (fresh)
            file = FileState{};
        file.createFailed = false;
    }
    const bool opened = fd_ >= 0;
    const FailureReport report = firstFailure ? report_ : nullptr;
    lock.unlock();
    if (report)
        report(failure, path, errnum);
    return opened;
}

void ExchangeLog::close()
{
    std::lock_guard lock(mutex_);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ExchangeLog::isOpen() const
{
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

std::string ExchangeLog::path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

void ExchangeLog::setFailureReport(FailureReport report)
{
    std::lock_guard lock(mutex_);
    report_ = std::move(report);
}

bool ExchangeLog::holdsLog(const std::string& path) const
{
    {
        std::lock_guard lock(mutex_);
        const auto it = files_.find(path);
        if (it != files_.end() && it->second.createFailed)
            return false;
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void ExchangeLog::writeLine(std::string_view line)
{
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    std::unique_lock lock(mutex_);
    if (fd_ < 0)
        return;
    FileState& file = files_[path_];
    if (file.failing)
        text = std::string(kGapLine) + "\n" + text;
    if (cut_)
        text = "\n" + text;
    if (writeWhole(text)) {
        file.failing = cut_ = false;
        return;
    }
    const int errnum = errno_;
    file.gap = true;
    if (std::exchange(file.failing, true))
        return;
    const FailureReport report = report_;
    const std::string path = path_;
    lock.unlock();
    if (report)
        report(Failure::Write, path, errnum);
}

bool ExchangeLog::writeWhole(const std::string& text)
{
    if (writeAll(fd_, text.data(), text.size())) {
        size_ += static_cast<long long>(text.size());
        return true;
    }
    errno_ = errno;
    // The part that went in is taken back (a shorter file always fits), so no line is left cut.
    if (::ftruncate(fd_, size_) != 0 || ::lseek(fd_, size_, SEEK_SET) < 0) {
        size_ = ::lseek(fd_, 0, SEEK_END);
        cut_ = true; // the next line starts on a line of its own
    }
    return false;
}

void ExchangeLog::emptied(const std::string& path)
{
    FileState& file = files_[path];
    file.gap = file.failing; // lines lost from now on are missing from the emptied log too
}

bool ExchangeLog::copyTo(const std::string& target, std::string* error)
{
    CopyResult result;
    const bool copied = copyFile(path(), target, AfterCopy::Empty, &result);
    if (error)
        *error = result.error;
    return copied;
}

bool ExchangeLog::copyFile(const std::string& sourcePath, const std::string& target, AfterCopy after,
                           CopyResult* result)
{
    CopyResult ignored;
    CopyResult& r = result ? *result : ignored;
    std::lock_guard lock(mutex_);
    if (sourcePath.empty()) {
        r.error = "no log file";
        return false;
    }
    const int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        r.errnum = errno;
        r.error = systemError(sourcePath);
        return false;
    }
    const bool copied = copyOver(source, sourcePath, target, r);
    ::close(source);
    if (!copied)
        return false;
    const auto it = files_.find(sourcePath);
    r.incomplete = it != files_.end() && it->second.gap;
    if (after == AfterCopy::Keep)
        return true;

    // The copy is safe on disk: only now is the log emptied.
    if (fd_ >= 0 && sourcePath == path_) {
        if (::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0)
            size_ = 0;
    } else if (::truncate(sourcePath.c_str(), 0) != 0) {
        r.error = systemError(sourcePath);
        return true;
    }
    emptied(sourcePath);
    return true;
}
