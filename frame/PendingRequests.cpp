/*
 * Each atomic word added becomes a pair of callbacks, one that looks and one that takes, so
 * waiting() can ask without consuming while takeUnsent() empties the words. The callbacks keep
 * references, so the words must outlive their use here.
 */
#include "frame/PendingRequests.h"

#include "platform/QtText.h"

#include <QStringList>

#include <algorithm>

void PendingRequests::add(std::atomic<int32_t>& member, const char* notDone)
{
    add({[&member] { return member.load() != 0; },
         [&member, notDone] { return member.exchange(0) != 0 ? notDone : nullptr; }});
}

namespace {

const char* textOf(const PendingRequests::KindTexts& kinds, int32_t word)
{
    // Only the low byte picks the kind: 0x0305 is looked up as 5.
    const auto kind = std::ranges::find(kinds, word & 0xFF, &PendingRequests::KindTexts::value_type::first);
    return kind == kinds.end() ? nullptr : kind->second;
}

} // namespace

void PendingRequests::add(std::atomic<int32_t>& word, KindTexts kinds)
{
    add({[&word, kinds] { return textOf(kinds, word.load()) != nullptr; },
         [&word, kinds] {
             int32_t v = word.load();
             // A failed exchange reloads v, so the kind is judged again; a word of an unlisted
             // kind stays in place.
             while (textOf(kinds, v) && !word.compare_exchange_weak(v, 0)) {
             }
             return textOf(kinds, v);
         }});
}

bool PendingRequests::waiting() const
{
    return std::ranges::any_of(requests_, [](const Request& r) { return r.Waiting(); });
}

QString PendingRequests::takeUnsent()
{
    QStringList texts;
    for (const Request& r : requests_)
        if (const char* notDone = r.Take(); notDone && !texts.contains(t(notDone)))
            texts << t(notDone);
    return texts.join(QLatin1Char('\n'));
}
