#pragma once

#include "units/chassis/abs/AbsProcedure.h"

#include <QDialog>

#include <functional>

class AbsCommands;
class QLabel;
class QPushButton;
class RoleChangeGuard;

// What the bleeding and filling dialogs share. A dialog only says what the user wants (start with the values
// chosen, or stop) through the window's command word; the ABS polling thread runs the step and reports what
// became of it. A running step is left through the thread: "Стоп", the close box and Esc all ask it to stop,
// and the dialog closes (when that was asked) once the thread has confirmed. With the link to the unit lost,
// or while the unit misses its answers, the thread cannot confirm until the unit answers again: the step then
// ends in the dialog at once (the thread stops the routine when the unit hears it). While open it switches
// the polling thread to its procedure.
class AbsProcedureDialog : public QDialog
{
    Q_OBJECT
  public:
    enum class State { Ready, Running, Stopping };

    QLabel* Label2 = nullptr; // the state line
    QLabel* Label3 = nullptr; // the instruction line
    QPushButton* BitBtn3 = nullptr;

    // The window's short-message window.
    std::function<void(const QString&)> warn;
    // Whether a start given now may still go out: the window refuses one given after the link was lost (and
    // says so) as it refuses its own confirmed requests. None: always.
    std::function<bool()> startInTime;

    void BitBtn3Click();
    // What the polling thread made of the step, in order.
    void report(const AbsProcedure::Report& report);
    // The diagnosis has ended: a step still shown as running ended with it, and none starts any more.
    void diagnosisEnded();
    // The unit answers, or the link to it was given up for lost (the thread has then stopped a running step
    // as far as it could, and stops it again first once the unit answers): no step starts meanwhile.
    void setUnitConnected(bool connected);
    // The unit answers its requests (the window's read-outs are current over the link), or has missed them.
    void setUnitAnswering(bool answering);
    // The link is lost, and a box holds it until the user closes it: a running step ends in the dialog at
    // once, its stop asked for (the thread stops the routine once it takes the loss, after the box).
    void linkLostUnderBox();
    State state() const { return state_; }
    // What keeps the button from clicks for a moment after its caption changed.
    const RoleChangeGuard* buttonRole() const { return buttonRole_; }
    // The close box and Esc: while a step runs they stop it and close once it has stopped.
    void reject() override;

  protected:
    AbsProcedureDialog(AbsCommands& commands, int mode, QWidget* parent);

    AbsCommands& commands() { return commands_; }
    // The start with the values chosen now; false when they are refused (nothing is sent).
    virtual bool startStep() = 0;
    virtual void showStarted(const AbsProcedure::Report& report) = 0;
    virtual void showProgress() {}
    // Done, incomplete, failed or refused.
    virtual void showEnded(const AbsProcedure::Report& report) = 0;
    virtual void showCancelled() = 0;
    virtual void setInputsEnabled(bool enabled) = 0;
    // What the dialog shows of the unit is read (true) or not current, the unit not answering (false).
    virtual void showUnitAnswers(bool) {}
    // Called once the layout has made BitBtn3.
    void connectButton();
    // "Старт" with the state and instruction lines.
    void showStartState(const char* state, const char* instruction);
    // The button's caption: a new one is a new role, which takes no click for a moment.
    void setButtonText(const char* caption);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AbsCommands& commands_;
    RoleChangeGuard* buttonRole_ = nullptr;
    const int mode_;
    State state_ = State::Ready;
    bool closeAsked_ = false;
    bool diagnosisRuns_ = true;
    bool unitConnected_ = true;
    bool unitAnswering_ = true;
    bool shown_ = false;

    void FormShow();
    void FormClose();
    void askStop();
    void endWithoutConfirmation();
    void stepEnded();
    void unitChanged();
    void dropUnsentStart();
    bool unitAnswers() const { return unitConnected_ && unitAnswering_; }
    bool startAllowed() const { return diagnosisRuns_ && unitAnswers(); }
};
