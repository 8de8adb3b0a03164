#pragma once

#include "widgets/IndicatorImage.h"

#include <QWidget>

#include <functional>
#include <vector>

// The driver door module of the Kalina Lux (141 x 450 design pixels, kept at that size): the mirror switch,
// the glass selectors, the four window-lifter keys, the lock button and the key, drawn in QPainter, with an
// indicator over each, hidden at first and shown by name as the unit reports it. `mdv1`, a transparent area
// over the lock button, takes the click (onLockClicked).
class DoorModulePicture : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int DesignWidth = 141;
    static constexpr int DesignHeight = 450;

    explicit DoorModulePicture(QWidget* parent = nullptr);

    std::function<void()> onLockClicked;

    // The indicator of that design name; nullptr when there is none.
    IndicatorImage* indicator(const QString& name) const;
    const std::vector<IndicatorImage*>& indicators() const { return indicators_; }
    void setIndicator(const QString& name, bool visible);
    QWidget* lockArea() const { return lockArea_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<IndicatorImage*> indicators_;
    QWidget* lockArea_ = nullptr;
};
