#pragma once

#include <QProxyStyle>

// The drop-down menus of the unit windows: grey items of a fixed width, the item under the mouse light
// blue with a blue frame, a green check mark and a bold caption for checked items, separators as a grey
// line, disabled captions engraved. Sizes are design sizes scaled by the screen width.
class MenuItemStyle : public QProxyStyle
{
  public:
    MenuItemStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
