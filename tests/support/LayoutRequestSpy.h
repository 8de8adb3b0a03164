#pragma once

#include <QEvent>
#include <QObject>

// Counts the layout requests the watched objects get (the application: every widget's), to show that a
// change of text lays nothing out again.
class LayoutRequestSpy : public QObject
{
  public:
    LayoutRequestSpy() = default;
    explicit LayoutRequestSpy(QObject* watched) { watch(watched); }

    void watch(QObject* watched) { watched->installEventFilter(this); }

    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};
