#pragma once

#include <QLabel>
#include <QStringList>

// A label that asks for the room of the widest of the texts it may show: the layout around it keeps still
// whatever it says now (a state that switches between "on", "off" and a value).
class StateLabel : public QLabel
{
  public:
    StateLabel(const QString& text, QStringList widest, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    QStringList widest_;

    QSize roomFor(QSize shown) const;
};
