/*
 * Keeps one screen width and its ratio to the design width for the whole program, and scales
 * widget trees by them. Until init or setScreenWidth has run, the ratio is 1 and scalePanel
 * changes nothing; a later change of width leaves widgets already scaled as they are. Scaling
 * starts from the sizes a widget has at that moment, so a second pass over the same tree scales it
 * again.
 */
#include "widgets/ScreenScale.h"

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

float ScreenScale::screenWidth_ = ScreenScale::DesignWidth;
float ScreenScale::scaleX_ = 1.0f;

void ScreenScale::init()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 0;
    setScreenWidth(width > 0 ? float(width) : float(DesignWidth));
}

void ScreenScale::setScreenWidth(float width)
{
    screenWidth_ = width;
    scaleX_ = float(DesignWidth) / width;
}

float ScreenScale::ScreenWidth()
{
    return screenWidth_;
}

float ScreenScale::ScaleX()
{
    return scaleX_;
}

// On a screen 1920 wide ScaleX is about 0.5333, so 100 becomes 187 (187.5 cut off), where mulDiv
// would round to 188.
int ScreenScale::scaled(double designValue)
{
    return int(std::trunc(designValue / double(scaleX_)));
}

namespace {

int mulDiv(int v, int m, int d)
{
    return int(std::lround(double(v) * m / d));
}

// Scales both edges and takes the size from them, so that neighbours still meet: at 3 / 2, spans 0
// to 3 and 3 to 6 become 0 to 5 and 5 to 9.
QRect scaledRect(const QRect& r, int m, int d)
{
    const int left = mulDiv(r.left(), m, d);
    const int top = mulDiv(r.top(), m, d);
    return {left, top, mulDiv(r.left() + r.width(), m, d) - left, mulDiv(r.top() + r.height(), m, d) - top};
}

struct Original
{
    QWidget* widget;
    QRect geometry;
    bool ownFont;
    QFont font;
};

} // namespace

void ScreenScale::scaleBy(QWidget* root, int multiplier, int divisor)
{
    if (!root || multiplier == divisor || divisor == 0)
        return;
    // Read everything first: fonts are inherited, so scaling one before reading its child would
    // scale the child twice.
    std::vector<Original> items;
    // The root counts as having its own font even when it inherits it: children without one then
    // follow the root's scaled font.
    items.push_back({root, root->geometry(), true, root->font()});
    for (QWidget* w : root->findChildren<QWidget*>())
        items.push_back({w, w->geometry(), w->testAttribute(Qt::WA_SetFont), w->font()});

    for (const Original& item : items) {
        if (item.ownFont && item.font.pointSizeF() > 0) {
            QFont font = item.font;
            font.setPointSizeF(item.font.pointSizeF() * multiplier / divisor);
            item.widget->setFont(font);
        } else if (item.ownFont && item.font.pixelSize() > 0) {
            QFont font = item.font;
            font.setPixelSize(std::max(1, mulDiv(item.font.pixelSize(), multiplier, divisor)));
            item.widget->setFont(font);
        }
        if (item.widget == root)
            item.widget->resize(scaledRect(item.geometry, multiplier, divisor).size());
        else
            item.widget->setGeometry(scaledRect(item.geometry, multiplier, divisor));
    }
}

void ScreenScale::scalePanel(QWidget* root)
{
    scaleBy(root, int(screenWidth_), DesignWidth);
}

void ScreenScale::scaleFixedDialog(QWidget* dialog)
{
    // resize() stays within a widget's size bounds, so the designed ones would keep the dialog
    // from taking its scaled size.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    scalePanel(dialog);
    dialog->setFixedSize(dialog->size());
}
