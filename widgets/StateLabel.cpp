#include "widgets/StateLabel.h"

#include <QFontMetrics>

#include <algorithm>

StateLabel::StateLabel(const QString& text, QStringList widest, QWidget* parent)
    : QLabel(text, parent), widest_(std::move(widest))
{
}

QSize StateLabel::sizeHint() const
{
    return roomFor(QLabel::sizeHint());
}

QSize StateLabel::minimumSizeHint() const
{
    return roomFor(QLabel::minimumSizeHint());
}

// The hint for the text shown, widened to the widest text: the label's margins stay what they are.
QSize StateLabel::roomFor(QSize shown) const
{
    const QFontMetrics metrics(font());
    const int margins = shown.width() - metrics.horizontalAdvance(text());
    int width = shown.width();
    for (const QString& text : widest_)
        width = std::max(width, metrics.horizontalAdvance(text) + margins);
    return {width, shown.height()};
}
