/*
 * Paints the small pictures of the catalogue tree with QPainter, so no image files have to be
 * loaded. icon() asks picture() for an index, and picture() calls flag() or badge() with fixed
 * colours; both paint on the transparent square that blank() gives them. A null pixmap is the sign
 * for "no picture" between picture() and icon().
 */
#include "catalogue/CatalogueIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

QPixmap blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap flag(std::initializer_list<QColor> stripes)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // The division drops the remainder, so the frame follows y and not the nominal 20. Three
    // stripes: h = 6, y ends at 24 and the frame is 17 high; two stripes: h = 10, y ends at 26,
    // frame 19. The list must not be empty.
    const int h = 20 / static_cast<int>(stripes.size());
    int y = 6;
    for (const QColor& c : stripes) {
        p.fillRect(2, y, 28, h, c);
        y += h;
    }
    p.setPen(QColor(80, 80, 80));
    p.drawRect(2, 6, 27, y - 7);
    return pixmap;
}

// A rounded badge with a short Latin tag.
QPixmap badge(const QColor& colour, const char* tag)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    // The half-pixel offset puts the one-pixel outline on whole pixels, so antialiasing does not
    // blur its straight edges.
    p.drawRoundedRect(QRectF(2.5, 5.5, 27, 21), 5, 5);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 5, 28, 22), Qt::AlignCenter, QString::fromLatin1(tag));
    return pixmap;
}

// The picture of an icon index, a null pixmap for an index without one.
QPixmap picture(int index)
{
    switch (index) {
    case 0:
        return flag({Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)});
    case 1:
        return flag({QColor(0, 87, 183), QColor(255, 215, 0)});
    case 7:
        return badge(QColor(90, 90, 100), "ENG");
    case 8:
        return badge(QColor(200, 120, 0), "ABS");
    case 10:
        return badge(QColor(40, 140, 200), "A/C");
    case 13:
        return badge(QColor(190, 40, 40), "SRS");
    case 14:
        return badge(QColor(120, 80, 160), "IMMO");
    case 16:
        return badge(QColor(60, 140, 80), "BCM");
    case 18:
        return badge(QColor(100, 100, 40), "EPS");
    case 19:
        return badge(QColor(30, 90, 150), "ECU");
    case 20:
        return badge(QColor(20, 60, 140), "VAZ");
    case 21:
        return badge(QColor(20, 100, 60), "GAZ");
    case 31:
        return badge(QColor(100, 110, 40), "UAZ");
    case 32:
        return badge(QColor(150, 30, 30), "ZAZ");
    case 34:
        return badge(QColor(130, 130, 130), "+");
    default:
        return QPixmap();
    }
}

} // namespace

namespace CatalogueIcons {

QIcon icon(int index)
{
    const QPixmap pixmap = picture(index);
    if (pixmap.isNull())
        return QIcon();
    // The same picture when the node is selected: the view would otherwise draw a tinted one.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace CatalogueIcons
