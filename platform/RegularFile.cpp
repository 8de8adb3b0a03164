#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Status kindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return RegularFile::Status::Open;
    return S_ISDIR(info.st_mode) ? RegularFile::Status::Folder : RegularFile::Status::NotRegular;
}

} // namespace

RegularFile::RegularFile(const std::string& path)
{
    status_ = check(path);
    if (status_ != Status::Open)
        return;
    // Non-blocking, so that a pipe put in the file's place since the look above cannot hold the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        status_ = fd_ < 0 && errno == ENOENT ? Status::Missing : Status::Unreadable;
        return;
    }
    status_ = kindOf(info);
    if (status_ == Status::Open)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

RegularFile::Status RegularFile::check(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? Status::Missing : Status::Unreadable;
    return kindOf(info);
}

// The buffer follows the file's size, not the bound: a port map of a few lines is not read into a megabyte.
// A file that grew since it was measured is read on up to the bound.
std::optional<std::string> RegularFile::read(std::size_t max)
{
    if (!isOpen())
        return std::nullopt;
    std::string bytes(std::min(max, sizeNow() + 1), '\0');
    std::size_t got = 0;
    while (got < max) {
        if (got == bytes.size())
            bytes.resize(std::min(max, 2 * bytes.size()));
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::size_t RegularFile::sizeNow() const
{
    struct stat info
    {
    };
    return ::fstat(fd_, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}
