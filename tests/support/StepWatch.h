#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Runs a look at the window before every call a worker thread posts to the GUI thread and once more when
// asked: so it sees what was on show after each step, also one the next step takes back at once.
class StepWatch : public QObject
{
  public:
    explicit StepWatch(std::function<void()> look) : look_(std::move(look))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~StepWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void lookNow() { look_(); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            look_();
        return false;
    }

  private:
    std::function<void()> look_;
};
