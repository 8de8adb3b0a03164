#include "widgets/QuickLabel.h"

#include <QPainter>

bool QuickLabel::oneLine() const
{
    const QString& t = text();
    return isEnabled() && !wordWrap() && textFormat() != Qt::RichText &&
           !(textFormat() == Qt::AutoText && Qt::mightBeRichText(t)) && !t.contains(u'\n') &&
           !t.contains(u'&') &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           pixmap().isNull() && layoutDirection() == Qt::LeftToRight;
}

// Where QLabel places its text: inside the margin, and indented from the aligned edges (by half an "x"
// when the label has a frame and no indent of its own).
QRect QuickLabel::textRect() const
{
    QRect r = contentsRect();
    r.adjust(margin(), margin(), -margin(), -margin());
    int m = indent();
    if (m < 0 && frameWidth())
        m = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (m > 0) {
        const Qt::Alignment a = alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + m);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - m);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + m);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - m);
    }
    return r;
}

void QuickLabel::paintEvent(QPaintEvent* event)
{
    if (oneLine()) {
        text_.setFont(font());
        text_.setText(text());
    }
    const QRect box = textRect();
    const QSizeF size = text_.size();
    // A text that overflows is placed by QLabel's own rules.
    if (!oneLine() || size.width() > box.width() || size.height() > box.height()) {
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
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    text_.draw(p, QPointF(x, y));
}
