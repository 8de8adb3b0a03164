#pragma once

#include <QWidget>

// A transparent area of a picture that acts while it is held: pressed when any mouse button goes down on
// it, released when that button comes up. It shows the hand cursor.
class HotSpot : public QWidget
{
    Q_OBJECT
  public:
    // Named `name`, at (x, y) of the parent in its pixels.
    HotSpot(QWidget* parent, const char* name, int x, int y, int width, int height);

  signals:
    void pressed();
    void released();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
