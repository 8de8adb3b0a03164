/*
 * Saves the application-wide style hint on construction and writes it back on destruction, so
 * nested instances must end in reverse order.
 */
#pragma once

#include <QGuiApplication>
#include <QStyleHints>

// The system's double-click interval for one test, put back after it.
class DoubleClickInterval
{
  public:
    explicit DoubleClickInterval(int ms) : before_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
    }
    ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(before_); }
    DoubleClickInterval(const DoubleClickInterval&) = delete;
    DoubleClickInterval& operator=(const DoubleClickInterval&) = delete;

  private:
    // Read in the initializer list, before the constructor body overwrites it.
    const int before_;
};
