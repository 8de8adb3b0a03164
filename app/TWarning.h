#pragma once

#include "forms/WarningUi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// Closes the short-message window DelayMs after the showing that created it. Runs on the GUI thread:
// a single-shot timer does what a sleeping thread would, without touching the window from elsewhere.
class Timer_Thread : public QObject
{
    Q_OBJECT
  public:
    Timer_Thread(QWidget* target, int delayMs);

    const int DelayMs;
    const QTimer& timer() const { return timer_; }
    void expire(); // closes the window and frees the timer

  private:
    QWidget* target_;
    QTimer timer_{this};
};

// The short-message window: a small borderless window on top of the others that reports the result
// of a command and closes itself 2000 ms after it is shown. Created on first use and kept.
class TWarning : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int DelayMs = 2000;

    explicit TWarning(QWidget* parent = nullptr);
    ~TWarning() override;

    // Sets the text and shows the window centred on owner (the window that reports; when none is given,
    // the active window); callable from any thread (worker threads post it).
    static void showWarning(const QString& text, QWidget* owner = nullptr);
    // The one window, created on first use (GUI thread).
    static TWarning* instance();
    static void destroyInstance();

    WarningUi& ui() { return ui_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    static void showOnGuiThread(const QString& text, QWidget* owner);
    void centreOn(QWidget* owner);
    void FormShow();

    WarningUi ui_;
};

extern TWarning* Warning;
