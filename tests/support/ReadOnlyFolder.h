#pragma once

#include <string>

#include <sys/mount.h>

// While it lives, a folder is mounted read-only over itself: nothing in it can be made, changed or removed,
// not even by root, while what it holds can still be read. ok() is false when the mount was refused.
class ReadOnlyFolder
{
  public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path))
    {
        if (::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        mounted_ = true;
        ok_ = ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }

  private:
    std::string path_;
    bool mounted_ = false;
    bool ok_ = false;
};
