#pragma once

#include <cstddef>
#include <vector>

// Fixed-capacity buffer of the newest values: push() adds at the new end and, when full, drops the oldest.
// Element 0 is the oldest. The storage is allocated once, when the capacity is set.
template <class T> class RingBuffer
{
  public:
    explicit RingBuffer(size_t capacity = 1) { reset(capacity); }

    // Empties the buffer and gives it room for capacity elements (at least one).
    void reset(size_t capacity)
    {
        slots_.assign(capacity == 0 ? 1 : capacity, T{});
        head_ = 0;
        size_ = 0;
    }
    void clear()
    {
        head_ = 0;
        size_ = 0;
    }

    size_t capacity() const { return slots_.size(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push(const T& value)
    {
        if (size_ == slots_.size()) {
            slots_[head_] = value;
            head_ = next(head_);
        } else {
            slots_[wrap(head_ + size_)] = value;
            ++size_;
        }
    }
    void popOldest()
    {
        if (size_ == 0)
            return;
        head_ = next(head_);
        --size_;
    }

    // i counted from the oldest (0) to the newest (size() - 1); the caller keeps i below size().
    const T& operator[](size_t i) const { return slots_[wrap(head_ + i)]; }
    T& operator[](size_t i) { return slots_[wrap(head_ + i)]; }
    const T& newest() const { return (*this)[size_ - 1]; }

  private:
    std::vector<T> slots_;
    size_t head_ = 0;
    size_t size_ = 0;

    size_t wrap(size_t i) const { return i % slots_.size(); }
    size_t next(size_t i) const { return wrap(i + 1); }
};
