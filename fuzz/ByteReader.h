#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Takes a fuzz input apart from the front, so that seed files can be written by hand: one byte per
// small choice, two (little-endian) per length, then the bytes themselves. Past the end everything is 0.
class ByteReader
{
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t remaining() const { return size_ - pos_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool flag() { return byte() & 1; }
    // lo..hi from one byte.
    int pick(int lo, int hi) { return lo + byte() % (hi - lo + 1); }
    // 0..limit from two bytes.
    size_t length(size_t limit)
    {
        const size_t v = byte() | size_t(byte()) << 8;
        return v % (limit + 1);
    }
    std::vector<uint8_t> bytes(size_t n)
    {
        n = std::min(n, remaining());
        std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
