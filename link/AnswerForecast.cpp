/*
 * Keeps a small ring of request keys, each with its last two pauses and answer length, which learn
 * writes, expect reads and forget frees.
 */
#include "link/AnswerForecast.h"

#include <algorithm>

uint32_t AnswerForecast::key(const uint8_t* request, int length)
{
    uint32_t h = 2166136261u; // FNV-1a
    for (int i = 0; i < length; ++i)
        h = (h ^ request[i]) * 16777619u;
    return h ^ static_cast<uint32_t>(length);
}

std::optional<AnswerForecast::Expected> AnswerForecast::expect(uint32_t key)
{
    Entry* e = find(key);
    // The count rises before the test: after learn starts an entry at 0, seven calls give a
    // forecast and the eighth gives none.
    if (!e || ++e->Exchanges % MeasureEvery == 0)
        return std::nullopt;
    return Expected{std::min(e->Gaps[0], e->Gaps[1]), e->Bytes};
}

void AnswerForecast::learn(uint32_t key, Duration gap, int bytes)
{
    gap = std::max(gap, Duration::zero());
    Entry* e = find(key);
    if (!e) {
        // The slot at next_ is taken whether used or not, so a ninth request replaces the entry
        // created longest ago.
        e = &entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        *e = Entry{key, true, {gap, gap}, bytes, 0};
        return;
    }
    e->Gaps[1] = e->Gaps[0];
    e->Gaps[0] = gap;
    e->Bytes = bytes;
}

void AnswerForecast::forget(uint32_t key)
{
    if (Entry* e = find(key))
        e->Used = false;
}

AnswerForecast::Entry* AnswerForecast::find(uint32_t key)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const Entry& e) { return e.Used && e.Key == key; });
    return it == entries_.end() ? nullptr : &*it;
}
