/*
 * Keeps a list of widgets with their unread look, a list of extra steps and a list of flags for
 * one-time reads. The registering calls only append; putBack() then walks the widgets and the
 * steps, while readsDue() walks the flags alone and so touches no widget. The lists have no lock,
 * so registration has to be over before another thread calls readsDue() or asksItself().
 */
#include "frame/ReadOuts.h"

#include "platform/QtText.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

void ReadOuts::label(QLabel* value, const char* unread)
{
    entries_.push_back({Kind::Text, value, 0, unread});
}

void ReadOuts::labels(std::span<QLabel* const> values, const char* unread)
{
    for (QLabel* value : values)
        label(value, unread);
}

void ReadOuts::column(StringGrid* grid, int col, const char* unread)
{
    entries_.push_back({Kind::Column, grid, col, unread});
}

void ReadOuts::choice(QComboBox* list)
{
    entries_.push_back({Kind::Choice, list, 0, ""});
}

void ReadOuts::mark(QWidget* widget)
{
    entries_.push_back({Kind::Mark, widget, 0, ""});
}

void ReadOuts::also(std::function<void()> step)
{
    steps_.push_back(std::move(step));
}

void ReadOuts::readOnce(std::atomic<int32_t>& flag, int32_t value)
{
    readsOnce_.emplace_back(&flag, value);
}

void ReadOuts::readsDue() const
{
    for (const auto& [flag, value] : readsOnce_) {
        // A failed exchange overwrites none with the flag's value, so it starts at 0 for each
        // flag; a waiting request, say 3, stays 3.
        int32_t none = 0;
        flag->compare_exchange_strong(none, value);
    }
}

bool ReadOuts::asksItself(const std::atomic<int32_t>& flag, int32_t value) const
{
    return std::ranges::any_of(readsOnce_,
                               [&](const auto& read) { return read.first == &flag && read.second == value; });
}

void ReadOuts::putBack() const
{
    // The QPointer is null once its widget is destroyed, and that entry is then skipped.
    for (const Entry& e : entries_)
        if (e.Widget)
            putBack(e);
    for (const std::function<void()>& step : steps_)
        step();
}

void ReadOuts::putBack(const Entry& e) const
{
    switch (e.What) {
    case Kind::Text:
        static_cast<QLabel*>(e.Widget.data())->setText(t(e.Unread));
        break;
    case Kind::Column: {
        auto* grid = static_cast<StringGrid*>(e.Widget.data());
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->cell(e.Column, r).isEmpty())
                grid->setCell(e.Column, r, t(e.Unread));
        break;
    }
    case Kind::Choice:
        static_cast<QComboBox*>(e.Widget.data())->setCurrentIndex(-1);
        break;
    case Kind::Mark:
        e.Widget->hide();
        break;
    }
}
