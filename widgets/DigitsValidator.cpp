/*
 * Accepts text made of the digits 0 to 9, and otherwise calls the callback, if one is set, and
 * returns Invalid.
 */
#include "widgets/DigitsValidator.h"

#include <algorithm>
#include <utility>

DigitsValidator::DigitsValidator(std::function<void()> refused, QObject* parent)
    : QValidator(parent), refused_(std::move(refused))
{
}

QValidator::State DigitsValidator::validate(QString& input, int&) const
{
    // Empty text passes too, so the field can be cleared.
    if (std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return Acceptable;
    if (refused_)
        refused_();
    return Invalid;
}
