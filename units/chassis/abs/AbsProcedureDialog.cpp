#include "units/chassis/abs/AbsProcedureDialog.h"

#include "frame/CommandWord.h"
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsCommands.h"
#include "units/chassis/abs/AbsProcedureTexts.h"
#include "widgets/RoleChangeGuard.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

using namespace AbsProcedure;

AbsProcedureDialog::AbsProcedureDialog(AbsCommands& commands, int mode, QWidget* parent)
    : QDialog(parent), commands_(commands), mode_(mode)
{
    connect(this, &QDialog::finished, this, &AbsProcedureDialog::FormClose);
}

void AbsProcedureDialog::connectButton()
{
    connect(BitBtn3, &QPushButton::clicked, this, &AbsProcedureDialog::BitBtn3Click);
    BitBtn3->installEventFilter(this);
    buttonRole_ = new RoleChangeGuard(BitBtn3);
}

// A double-click on the button is one click: its second press would stop the step the first one started.
bool AbsProcedureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn3 && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QDialog::eventFilter(watched, event);
}

void AbsProcedureDialog::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void AbsProcedureDialog::FormShow()
{
    commands_.ProcedureMode = mode_;
    ++commands_.ProcedureSession;
}

// Back to normal polling, which first sends the outputs' release (asked for before the mode goes back, so
// that the first page pass sees it).
void AbsProcedureDialog::FormClose()
{
    CommandWord::take(commands_.CommandCode, {commandOf(mode_)});
    commands_.ActuatorChanged = 1;
    commands_.ProcedureMode = 0;
}

void AbsProcedureDialog::BitBtn3Click()
{
    if (state_ == State::Running) {
        askStop();
        return;
    }
    if (state_ != State::Ready || !startAllowed() || (startInTime && !startInTime()) || !startStep())
        return;
    state_ = State::Running;
    setButtonText(absproceduretexts::kStop);
    setInputsEnabled(false);
}

void AbsProcedureDialog::askStop()
{
    commands_.CommandCode = stopWord(mode_);
    state_ = State::Stopping;
    BitBtn3->setEnabled(false);
    if (!unitAnswers())
        endWithoutConfirmation();
}

// The stop stays asked for (a start that had not gone out yet never will), and the thread's confirmation
// still ends the step once the unit answers again; the dialog no longer waits for it.
void AbsProcedureDialog::endWithoutConfirmation()
{
    showCancelled();
    if (closeAsked_) {
        closeAsked_ = false;
        QDialog::reject();
    }
}

void AbsProcedureDialog::setUnitConnected(bool connected)
{
    unitConnected_ = connected;
    if (!connected)
        dropUnsentStart();
    unitChanged();
}

// A start clicked before the dialog learnt of a lost link, which the polling thread has not taken yet, never
// goes out over the link that comes back.
void AbsProcedureDialog::dropUnsentStart()
{
    if (state_ != State::Running || !commands_.dropStart())
        return;
    if (warn)
        warn(t(frametexts::kRequestNotSent));
    showCancelled();
    stepEnded();
}

void AbsProcedureDialog::setUnitAnswering(bool answering)
{
    unitAnswering_ = answering;
    unitChanged();
}

void AbsProcedureDialog::linkLostUnderBox()
{
    setUnitAnswering(false);
    dropUnsentStart();
    if (state_ == State::Running)
        askStop();
}

void AbsProcedureDialog::unitChanged()
{
    showUnitAnswers(unitAnswers());
    if (state_ == State::Ready)
        BitBtn3->setEnabled(startAllowed());
    else if (state_ == State::Stopping && !unitAnswers())
        endWithoutConfirmation();
}

void AbsProcedureDialog::reject()
{
    if (state_ == State::Ready || (state_ == State::Stopping && !unitAnswers())) {
        QDialog::reject();
        return;
    }
    closeAsked_ = true;
    if (state_ == State::Running)
        askStop();
}

// While stopping, only the thread's confirmation ends the step.
void AbsProcedureDialog::report(const Report& report)
{
    switch (report.What) {
    case Event::Started:
        if (state_ == State::Running)
            showStarted(report);
        return;
    case Event::Progress:
        if (state_ == State::Running)
            showProgress();
        return;
    case Event::Cancelled:
        if (state_ == State::Ready)
            return;
        showCancelled();
        break;
    default:
        if (state_ != State::Running)
            return;
        showEnded(report);
        break;
    }
    stepEnded();
}

void AbsProcedureDialog::diagnosisEnded()
{
    diagnosisRuns_ = false;
    if (state_ != State::Ready) {
        showCancelled();
        stepEnded();
    }
    BitBtn3->setEnabled(false);
}

void AbsProcedureDialog::stepEnded()
{
    state_ = State::Ready;
    setInputsEnabled(true);
    BitBtn3->setEnabled(startAllowed());
    if (closeAsked_) {
        closeAsked_ = false;
        QDialog::reject();
    }
}

void AbsProcedureDialog::showStartState(const char* state, const char* instruction)
{
    setButtonText(absproceduretexts::kStart);
    Label2->setText(QString::fromUtf8(state));
    Label3->setText(QString::fromUtf8(instruction));
}

void AbsProcedureDialog::setButtonText(const char* caption)
{
    buttonRole_->setText(QString::fromUtf8(caption));
}
