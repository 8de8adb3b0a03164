#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Counts the paint events a widget gets and gathers the region they cover, to show that a change
// repaints only what it changed.
class PaintSpy : public QObject
{
  public:
    explicit PaintSpy(QWidget* watched) { watched->installEventFilter(this); }

    int count = 0;
    QRegion region;

    void reset()
    {
        count = 0;
        region = QRegion();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};
