#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no link): the new contents
// replace that file, so that a link the user keeps in the file's place stays a link. A chain that does
// not end within the system's limit is left to the rename, which replaces the first link.
std::string linkTarget(const std::string& path)
{
    std::string at = path;
    for (int depth = 0; depth < 40; ++depth) {
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = ::readlink(at.c_str(), target.data(), PATH_MAX);
        if (n <= 0)
            return at;
        std::string next(target.data(), static_cast<std::size_t>(n));
        at = next.front() == '/' ? next : folderOf(at) + "/" + next;
    }
    return path;
}

// The mode bits say what the user set, also for root, whom access() lets write anything; access() adds
// a file of another user that this one may not write.
bool readOnly(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(linkTarget(path)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty() && !committed_)
        ::unlink(temp_.c_str());
}

bool AtomicFileWriter::fail()
{
    errno_ = errno;
    return false;
}

bool AtomicFileWriter::create()
{
    if (readOnly(path_)) {
        readOnly_ = true;
        errno_ = EACCES;
        return false;
    }
    std::string pattern = path_ + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail();
    temp_ = name.data();
    // mkostemp makes the file private; a settings file is an ordinary file of the user.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    return true;
}

bool AtomicFileWriter::write(const void* data, std::size_t n)
{
    if (fd_ < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t done = ::write(fd_, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0)
        return false;
    if (::fsync(fd_) != 0)
        return fail();
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return fail();
    if (::rename(temp_.c_str(), path_.c_str()) != 0)
        return fail();
    committed_ = true;
    // The rename itself must reach the disk too; a folder that cannot be flushed is no error.
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
