/*
 * Draws a bar whose length is the model's fraction of the widget's width; the setters change the
 * model and request a repaint.
 */
#include "widgets/BarGauge.h"

#include <QPainter>

#include <cmath>

BarGauge::BarGauge(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to erase the background first, so paintEvent has to cover every pixel, which
    // its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarGauge::setMinValue(int32_t value)
{
    model_.setMinValue(value);
    update();
}

void BarGauge::setMaxValue(int32_t value)
{
    model_.setMaxValue(value);
    update();
}

void BarGauge::setProgress(int32_t value)
{
    if (value == model_.progress())
        return;
    model_.setProgress(value);
    update();
}

int BarGauge::filledWidth() const
{
    // Rounds to the nearest pixel: a fraction of 0.5 at width 101 gives 51.
    return static_cast<int>(std::lround(model_.fraction() * width()));
}

void BarGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(QRect(0, 0, filledWidth(), height()), barColor_);
}
