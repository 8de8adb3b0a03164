#include "widgets/QuickLabel.h"

#include <QPainter>

bool QuickLabel::oneLine() const
{
    const QString& t = text();
    return isEnabled() && !wordWrap() && margin() == 0 && indent() <= 0 && textFormat() != Qt::RichText &&
           !(textFormat() == Qt::AutoText && Qt::mightBeRichText(t)) && !t.contains(u'\n') && !t.contains(u'&') &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) && pixmap().isNull() && layoutDirection() == Qt::LeftToRight;
}

void QuickLabel::paintEvent(QPaintEvent* event)
{
    if (!oneLine()) {
        QLabel::paintEvent(event);
        return;
    }
    text_.setFont(font());
    text_.setText(text());
    QPainter p(this);
    const QRectF box = contentsRect();
    const QSizeF size = text_.size();
    if (size.width() > box.width() || size.height() > box.height()) {
        p.end(); // a text that overflows is placed by QLabel's own rules
        QLabel::paintEvent(event);
        return;
    }
    const Qt::Alignment a = alignment();
    double x = box.left();
    if (a & Qt::AlignHCenter)
        x += (box.width() - size.width()) / 2;
    else if (a & Qt::AlignRight)
        x += box.width() - size.width();
    double y = box.top();
    if (a & Qt::AlignVCenter)
        y += (box.height() - size.height()) / 2;
    else if (a & Qt::AlignBottom)
        y += box.height() - size.height();
    p.setPen(palette().color(foregroundRole()));
    text_.draw(p, QPointF(x, y));
}
