#pragma once

class QWidget;

// Window sizes are designed for a screen 1024 pixels wide. Unit windows scale their panels by the
// screen width when created, and every size set in code goes through scaled().
class ScreenScale
{
  public:
    static constexpr int DesignWidth = 1024;

    // Takes the width of the primary screen (DesignWidth when there is none).
    static void init();
    static void setScreenWidth(float width);

    static float ScreenWidth();
    static float ScaleX(); // DesignWidth / ScreenWidth

    // A design size set in code: trunc(v / ScaleX).
    static int scaled(double designValue);

    // Proportional scaling of a panel and everything on it (positions, sizes, fonts): m / d.
    static void scaleBy(QWidget* root, int multiplier, int divisor);
    // scaleBy with the screen width against the design width.
    static void scalePanel(QWidget* root);
    // A dialog of fixed size: lifts the designed size bounds, scales the panel, fixes the scaled size.
    static void scaleFixedDialog(QWidget* dialog);

  private:
    static float screenWidth_;
    static float scaleX_;
};
