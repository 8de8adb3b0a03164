#pragma once

#include "answer/AnswerPayload.h"
#include "frame/UnitAnswerThread.h"

#include <QPointer>

#include <type_traits>
#include <utility>

// A decoded result that can name the unit that sent the answer.
template <class Result>
concept NamesUnit = requires(Result result)
{
    result.OtherUnit;
};

// A unit's decoder whose result its window applies on its own thread. decode (a function, or an object
// that keeps the decoding state of one diagnosis) gives a plain result with the answer's link changes
// (Link, where the unit has any; OtherUnit, where its identification names its kind; Incomplete, where a
// record is cut short) and says whether the window has anything to show (shows()); the window's
// apply(result) then runs after the display steps of every earlier answer, unless the window has gone. A
// result that can name the unit makes a decoder whose answers tell which unit sent them.
template <class Window, class Decode> UnitDecoder displayDecoder(Window* window, Decode decode)
{
    QPointer<Window> w(window);
    auto function = [w, decode = std::move(decode)](const AnswerPayload& payload,
                                                    UnitAnswer& answer) mutable {
        auto result = decode(payload);
        // The frame's own changes (C1, 7E) stay unless the unit has its own.
        if constexpr (requires { result.Link; })
            if (!result.Link.empty())
                answer.Link = result.Link;
        if constexpr (requires { result.OtherUnit; })
            answer.OtherUnit = result.OtherUnit;
        if constexpr (requires { result.Incomplete; })
            answer.Incomplete = result.Incomplete;
        if (!result.shows())
            return;
        answer.Display = [w, result = std::move(result)] {
            if (w)
                w->apply(result);
        };
    };
    return {std::move(function), NamesUnit<std::invoke_result_t<Decode&, const AnswerPayload&>>};
}
