#pragma once

#include "forms/WarningUi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// Closes the short-message window DelayMs after the last text it was given. Runs on the GUI thread:
// a single-shot timer does what a sleeping thread would, without touching the window from elsewhere.
class Timer_Thread : public QObject
{
    Q_OBJECT
  public:
    Timer_Thread(QWidget* target, int delayMs);

    const int DelayMs;
    const QTimer& timer() const { return timer_; }
    void restart() { timer_.start(); } // a new text: its full time from now
    void expire();                     // closes the window and frees the timer
    void cancel();                     // frees the timer, the window left as it is

  private:
    QWidget* target_;
    QTimer timer_{this};
};

// The short-message window: a small borderless window on top of the others that reports the result
// of a command and closes itself 2000 ms after its last text was shown: every text stays that long,
// also one that comes while another is on show. Created on first use and kept.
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
    // The text on show goes at once (GUI thread): a box that says it and more takes its place, and nothing
    // is left on top of that box.
    static void dismiss();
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
    QPointer<Timer_Thread> timer_; // the one that closes the text on show
};

extern TWarning* Warning;
