#pragma once

#include <QWidget>

// A small image laid over a picture (a unit window's car or door drawing): one glyph drawn with QPainter,
// transparent around it, hidden until the window shows it. It takes no mouse input, so that a hot spot
// under or over it keeps working.
class PictureOverlay : public QWidget
{
    Q_OBJECT
  public:
    enum class Glyph { ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Heating, Key, Lock };

    // Named `name`, at (x, y) of the parent in its pixels, size x size.
    PictureOverlay(QWidget* parent, const char* name, Glyph glyph, int x, int y, int size = 32);

    Glyph glyph() const { return glyph_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Glyph glyph_;
};
