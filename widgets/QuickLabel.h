#pragma once

#include "widgets/QuickText.h"

#include <QLabel>

// A label for a value that changes with every live refresh: a single line of plain text is drawn
// through QuickText (no shaping on each paint); anything else a QLabel can show is painted by QLabel.
class QuickLabel : public QLabel
{
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QuickText text_;

    bool oneLine() const;
    QRect textRect() const;
};
