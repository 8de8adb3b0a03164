#include "platform/ExchangeLog.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void setError(std::string* error, const std::string& what)
{
    if (error)
        *error = what;
}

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

bool copyContents(int from, int to)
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
        if (!writeAll(to, buffer, size_t(n)))
            return false;
    }
}

// A new file beside target, created exclusively so that nothing else is overwritten.
int createTemp(const std::string& target, std::string& tempPath)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp" + std::to_string(random() % 1000000000);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace

ExchangeLog::~ExchangeLog()
{
    close();
}

bool ExchangeLog::create(const std::string& path)
{
    return open(path, "wbe");
}

bool ExchangeLog::append(const std::string& path)
{
    return open(path, "abe");
}

bool ExchangeLog::open(const std::string& path, const char* mode)
{
    std::lock_guard lock(mutex_);
    if (file_)
        std::fclose(file_);
    path_ = path;
    file_ = std::fopen(path.c_str(), mode);
    return file_ != nullptr;
}

void ExchangeLog::close()
{
    std::lock_guard lock(mutex_);
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

bool ExchangeLog::isOpen() const
{
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

std::string ExchangeLog::path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

void ExchangeLog::writeLine(std::string_view line)
{
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    std::lock_guard lock(mutex_);
    if (!file_)
        return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

bool ExchangeLog::copyTo(const std::string& target, std::string* error)
{
    return copyFile(path(), target, AfterCopy::Empty, error);
}

bool ExchangeLog::copyFile(const std::string& sourcePath, const std::string& target, AfterCopy after,
                           std::string* error)
{
    std::lock_guard lock(mutex_);
    if (sourcePath.empty()) {
        setError(error, "no log file");
        return false;
    }
    std::FILE* open = sourcePath == path_ ? file_ : nullptr;
    if (open)
        std::fflush(open);

    const int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        setError(error, systemError(sourcePath));
        return false;
    }
    struct stat sourceInfo;
    struct stat targetInfo;
    if (::fstat(source, &sourceInfo) != 0) {
        setError(error, systemError(sourcePath));
        ::close(source);
        return false;
    }
    if (::stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        setError(error, "the log cannot be copied onto itself");
        ::close(source);
        return false;
    }

    std::string tempPath;
    const int temp = createTemp(target, tempPath);
    if (temp < 0) {
        setError(error, systemError(target));
        ::close(source);
        return false;
    }
    bool ok = copyContents(source, temp) && ::fsync(temp) == 0;
    ok = (::close(temp) == 0) && ok;
    ::close(source);
    if (!ok || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        setError(error, systemError(target));
        ::unlink(tempPath.c_str());
        return false;
    }
    if (after == AfterCopy::Keep)
        return true;

    // The copy is safe on disk: only now is the log emptied.
    if (open) {
        if (::ftruncate(::fileno(open), 0) == 0)
            std::fseek(open, 0, SEEK_SET);
    } else if (::truncate(sourcePath.c_str(), 0) != 0) {
        setError(error, systemError(sourcePath));
    }
    return true;
}
