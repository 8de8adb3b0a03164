#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class StringGrid;

// What a window shows that was read from the unit, each with what it shows until it is read. A start puts
// them all back, also one that then fails, and so does a restored link, which may have found another unit
// at the address: nothing of an earlier run or unit passes for this one's.
class ReadOuts
{
  public:
    // Labels that show `unread` (UTF-8) until read.
    void label(QLabel* value, const char* unread);
    void labels(std::span<QLabel* const> values, const char* unread);
    // A column of a grid: each of its cells that shows something shows `unread` until read (one never
    // written stays empty).
    void column(StringGrid* grid, int col, const char* unread);
    // A list showing the value read: no item chosen until read.
    void choice(QComboBox* list);
    // Shown only by a reading (a mark on a picture): hidden until read.
    void mark(QWidget* widget);
    // What else a reading left (a window's copy of the values, a read the window itself asks for once per
    // run): done as the read-outs are put back.
    void also(std::function<void()> step);
    // A record the polling thread reads once a run, asked for by `value` in `flag` (0: nothing asked). Not
    // asked with the read-outs put back: readsDue() asks for each again.
    void readOnce(std::atomic<int32_t>& flag, int32_t value = 1);

    // On the window's thread.
    void putBack() const;
    // Every record read once a run is asked for again, unless another request waits in its flag: at the
    // start, and on the polling thread once a restored link woke the unit again (it touches the flags only).
    void readsDue() const;
    // The flag holds a read the window asks for itself (readOnce), not something the user asked. Any thread.
    bool asksItself(const std::atomic<int32_t>& flag, int32_t value) const;

  private:
    enum class Kind { Text, Column, Choice, Mark };
    struct Entry
    {
        Kind What;
        QPointer<QWidget> Widget;
        int Column = 0;
        const char* Unread = "";
    };
    std::vector<Entry> entries_;
    std::vector<std::function<void()>> steps_;
    std::vector<std::pair<std::atomic<int32_t>*, int32_t>> readsOnce_;

    void putBack(const Entry& e) const;
};
