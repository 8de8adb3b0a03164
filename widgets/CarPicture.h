#pragma once

#include <QWidget>

// A car seen from above, front at the top, drawn to fill the widget: body, bonnet, windscreen, four doors
// with their windows, mirrors, rear window and boot lid. Overlays and hot spots are laid over it as
// children at the picture's own pixel positions; it keeps the size it was given.
class CarPicture : public QWidget
{
    Q_OBJECT
  public:
    // Named `name`, w x h pixels, fixed.
    CarPicture(QWidget* parent, const char* name, int w, int h);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
