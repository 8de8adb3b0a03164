#pragma once

#include <cstddef>
#include <string>

// Replaces a file as a whole: the new contents go to a temporary file beside it, are flushed to
// the disk and then renamed over the old file. A crash or a failure at any point leaves either
// the old file or the new one, never a part of either. A symbolic link is followed: the file it
// leads to is replaced and the link stays. A file the user made read-only (no write bit in its mode, or
// one this user may not write) is left as it is: renaming over it would replace it by a writable one.
class AtomicFileWriter
{
  public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter(); // removes the temporary file unless commit() succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool create();                               // creates the temporary file; false over a read-only file
    bool write(const void* data, std::size_t n); // all n bytes or false
    bool commit();                               // flush, close, rename over the target, flush the folder
    int lastErrno() const { return errno_; }
    bool created() const { return !temp_.empty(); }   // create() succeeded
    bool readOnlyTarget() const { return readOnly_; } // create() refused to replace a read-only file

  private:
    bool fail();

    std::string path_;
    std::string temp_;
    int fd_ = -1;
    int errno_ = 0;
    bool committed_ = false;
    bool readOnly_ = false;
};
