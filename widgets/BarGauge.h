#pragma once

#include "widgets/GaugeModel.h"

#include <QColor>
#include <QWidget>

// A horizontal bar gauge without text: the filled part of the range from the left in the bar colour.
class BarGauge : public QWidget
{
    Q_OBJECT
  public:
    explicit BarGauge(QWidget* parent = nullptr);

    GaugeModel& model() { return model_; }
    const GaugeModel& model() const { return model_; }

    void setMinValue(int32_t value);
    void setMaxValue(int32_t value);
    void setProgress(int32_t value);

    void setBarColor(const QColor& color) { barColor_ = color; }
    QColor barColor() const { return barColor_; }
    // Pixels filled at the present width.
    int filledWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    GaugeModel model_;
    QColor barColor_{0, 255, 0};
};
