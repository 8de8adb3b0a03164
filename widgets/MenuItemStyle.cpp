/*
 * Paints menu items and the menu panel in fixed colours and leaves everything else to the Fusion
 * style. sizeFromContents() sets the box of an item, and drawControl() fills it from back to
 * front: background, highlight, check mark, caption, submenu arrow. Item size and font follow
 * ScreenScale, while the offsets inside an item are plain pixels.
 */
#include "widgets/MenuItemStyle.h"

#include "widgets/ScreenScale.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

const QColor kItemGrey(208, 208, 208);
const QColor kSelectedFill(198, 211, 239);
const QColor kSelectedFrame(49, 105, 198);

int s(double v)
{
    return ScreenScale::scaled(v);
}

} // namespace

// QProxyStyle takes ownership of the style it is given.
MenuItemStyle::MenuItemStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QSize MenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    if (type != CT_MenuItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool separator = item && item->menuItemType == QStyleOptionMenuItem::Separator;
    // The contents size is ignored, so a long caption does not widen the menu. A separator stays 5
    // pixels high at any scale.
    return QSize(s(145), separator ? 5 : s(20));
}

void MenuItemStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        painter->fillRect(option->rect, kItemGrey);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MenuItemStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The cast gives null for an option of another type, which the base style then draws.
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    painter->save();
    QFont font(QStringLiteral("Arial"));
    // Integer arithmetic, multiplying first: if s(8) is 8, the size is 32 / 3 = 10. The lower
    // limit is there because Qt does not take a pixel size of 0.
    font.setPixelSize(std::max(1, s(8) * 4 / 3));
    // A disabled item gets no highlight even when it is the current one.
    const bool selected = item->state.testFlag(State_Selected) && item->state.testFlag(State_Enabled);
    painter->fillRect(r, kItemGrey);
    if (selected) {
        painter->setBrush(kSelectedFill);
        painter->setPen(kSelectedFrame);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay inside the item.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    } else if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(Qt::gray);
        painter->drawLine(r.left() + 20, r.top() + 2, r.right(), r.top() + 2);
        painter->restore();
        return;
    }
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    if (checked) {
        // In an item 20 high at the origin the mark runs (5, 10), (9, 14), (15, 5), which leaves
        // it left of the caption at 20.
        const QPointF a(r.left() + 5, r.top() + r.height() / 2.0);
        painter->setPen(QPen(QColor(0, 160, 0), std::max(2, s(2))));
        painter->drawPolyline(QPolygonF({a, a + QPointF(4, 4), a + QPointF(10, -5)}));
    }
    font.setBold(checked);
    painter->setFont(font);
    const QRect text = r.adjusted(20, 0, -4, 0);
    // Qt puts the shortcut after a tab in the item's text; only the part before it is drawn.
    const QString caption = item->text.section(u'\t', 0, 0);
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic;
    if (item->state.testFlag(State_Enabled)) {
        painter->setPen(Qt::black);
        painter->drawText(text, flags, caption);
    } else {
        // Disabled text looks engraved: a light copy one pixel lower, then a dark one over it, one
        // pixel to the left.
        painter->setPen(item->palette.color(QPalette::Light));
        painter->drawText(text.translated(0, 1), flags, caption);
        painter->setPen(item->palette.color(QPalette::Dark));
        painter->drawText(text.translated(-1, 0), flags, caption);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        painter->setPen(Qt::black);
        painter->drawText(r.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                          QStringLiteral("\u25B8"));
    }
    painter->restore();
}
