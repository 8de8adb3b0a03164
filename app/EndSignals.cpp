#include "app/EndSignals.h"

#include "app/TMainForm.h"
#include "forms/GuiBox.h"
#include "frame/DiagnosisWindow.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};
constexpr int kIdleCheckMs = 20;

// The pipe from the handler to the GUI thread: read end, write end.
int signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno as it was.
void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void handleSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

// The modal box on top, closed as Esc would close a dialog; false when none is open.
bool closeModalBox()
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box)
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->reject();
    else
        box->close();
    return true;
}

} // namespace

bool EndSignals::anyDiagnosisRunning()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (const auto* window = qobject_cast<DiagnosisWindow*>(widget); window && window->diagnosisRunning())
            return true;
    return false;
}

EndSignals::EndSignals(TMainForm& mainForm) : QObject(&mainForm), mainForm_(mainForm)
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::signalled);
    waitForEnd_ = new QTimer(this);
    waitForEnd_->setInterval(kIdleCheckMs);
    connect(waitForEnd_, &QTimer::timeout, this, &EndSignals::endStep);
    handleSignals(onSignal);
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    handleSignals(SIG_DFL);
    delete notifier_;
    for (int& end : signalPipe) {
        close(end);
        end = -1;
    }
}

// The end goes on in steps, every tick of the timer, in whichever event loop runs.
void EndSignals::signalled()
{
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (ending_)
        return;
    ending_ = true;
    // A link box open (the adapter pulled) holds its diagnosis until answered: nobody will answer it now.
    GuiBox::releaseWorkers();
    waitForEnd_->start();
    endStep();
}

// A modal box (the start-up question, a confirmation, a unit window's dialog) is closed first, as its close
// box would, and whoever opened it goes on before the next step: the main window may not close under it.
// Then every running diagnosis is asked to end as its window's close asks it; a window closes once its
// diagnosis has ended. Last the main window closes, which ends the program and stops a running survey.
void EndSignals::endStep()
{
    if (closeModalBox())
        return;
    if (!diagnosesAsked_) {
        diagnosesAsked_ = true;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<DiagnosisWindow*>(widget); window && window->diagnosisRunning())
                window->close();
    }
    if (anyDiagnosisRunning())
        return;
    waitForEnd_->stop();
    mainForm_.close();
}
