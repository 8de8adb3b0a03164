#include "widgets/DoorModulePicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

using Sign = IndicatorImage::Sign;

struct Place
{
    const char* Name;
    IndicatorImage::Sign Drawn;
    int X;
    int Y;
};

// The indicators at their design positions inside the picture.
// clang-format off
constexpr Place kIndicators[] = {
    {"block", Sign::Lock, 89, 410},
    {"ZPup", Sign::ArrowUp, 89, 334},
    {"ZPdown", Sign::ArrowDown, 88, 352},
    {"ZLup", Sign::ArrowUp, 21, 334},
    {"ZLdown", Sign::ArrowDown, 20, 352},
    {"PPup", Sign::ArrowUp, 89, 202},
    {"PPdown", Sign::ArrowDown, 88, 220},
    {"PLup", Sign::ArrowUp, 21, 202},
    {"PLdown", Sign::ArrowDown, 20, 220},
    {"up", Sign::ArrowUp, 55, 30},
    {"down", Sign::ArrowDown, 54, 69},
    {"left", Sign::ArrowLeft, 35, 48},
    {"right", Sign::ArrowRight, 75, 49},
    {"LGlass", Sign::Glass, 3, 96},
    {"RGlass", Sign::Glass, 108, 95},
    {"key", Sign::Key, 19, 411},
};
// clang-format on

constexpr QPoint kLockArea(89, 411);

const QColor kBody(70, 72, 78);
const QColor kKey(110, 114, 122);
const QColor kEdge(30, 30, 34);

// The click area over the lock button: transparent, with the hand cursor.
class ClickArea : public QWidget
{
  public:
    ClickArea(QWidget* parent, std::function<void()>& onClick) : QWidget(parent), onClick_(onClick)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_)
            onClick_();
    }

  private:
    std::function<void()>& onClick_;
};

void keyCap(QPainter& p, const QRectF& r)
{
    p.setBrush(kKey);
    p.drawRoundedRect(r, 5, 5);
}

} // namespace

DoorModulePicture::DoorModulePicture(QWidget* parent) : QWidget(parent)
{
    setFixedSize(DesignWidth, DesignHeight);
    for (const Place& place : kIndicators) {
        auto* image = new IndicatorImage(place.Drawn, this);
        image->setObjectName(QString::fromLatin1(place.Name));
        image->move(place.X, place.Y);
        indicators_.push_back(image);
    }
    lockArea_ = new ClickArea(this, onLockClicked);
    lockArea_->setObjectName(QStringLiteral("mdv1"));
    lockArea_->setGeometry(QRect(kLockArea, QSize(IndicatorImage::Size, IndicatorImage::Size)));
    lockArea_->raise();
}

IndicatorImage* DoorModulePicture::indicator(const QString& name) const
{
    for (IndicatorImage* image : indicators_)
        if (image->objectName() == name)
            return image;
    return nullptr;
}

void DoorModulePicture::setIndicator(const QString& name, bool visible)
{
    if (IndicatorImage* image = indicator(name))
        image->setVisible(visible);
}

// The module's face: the mirror switch with its four directions at the top, the two glass selectors
// beside it, the lifter keys of the front and rear doors, the lock button and the key sign at the bottom.
void DoorModulePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEdge, 1.5));
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(1, 1, DesignWidth - 2, DesignHeight - 2), 18, 18);
    p.setBrush(kKey);
    p.drawEllipse(QRectF(30, 25, 80, 80));
    keyCap(p, QRectF(2, 94, 36, 36));
    keyCap(p, QRectF(103, 93, 36, 36));
    for (const int top : {198, 330}) {
        keyCap(p, QRectF(16, top, 42, 58));
        keyCap(p, QRectF(84, top, 42, 58));
    }
    keyCap(p, QRectF(85, 406, 40, 40));
    // The key's place, faint until the unit reports the key.
    p.translate(19, 411);
    p.setOpacity(0.25);
    IndicatorImage::drawSign(p, Sign::Key);
}
