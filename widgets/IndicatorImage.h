#pragma once

#include <QWidget>

// A 32 x 32 indicator laid over a unit's picture: a sign drawn in QPainter, shown while the unit reports
// what it stands for (a key pressed, a lock set). Hidden until shown; its owner places it at design pixels.
class IndicatorImage : public QWidget
{
    Q_OBJECT
  public:
    enum class Sign { ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Glass, Lock, Key };
    static constexpr int Size = 32;

    IndicatorImage(Sign sign, QWidget* parent = nullptr);

    Sign sign() const { return sign_; }

    // The sign alone, in a square of Size at the painter's origin; other pictures use it too.
    static void drawSign(QPainter& painter, Sign sign);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Sign sign_;
};
