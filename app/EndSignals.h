#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;
class TMainForm;

// SIGTERM, SIGHUP and SIGINT end the program as its user would, at any moment: a modal box open (the start-up
// question before the event loop runs, a message box, a unit window's dialog) is closed as its close box
// would, each running diagnosis ends as closing its window does (what it switched on in the unit is switched
// off, then its closing requests go out, each wait bounded by the link guard), then the main window closes
// and the program exits. The handler only writes a byte into a pipe, which the GUI thread watches, in any
// event loop. While it lives, it holds the three signals.
class EndSignals : public QObject
{
  public:
    explicit EndSignals(TMainForm& mainForm);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // A signal is ending the program.
    bool ending() const { return ending_; }
    static bool anyDiagnosisRunning();

  private:
    TMainForm& mainForm_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* waitForEnd_ = nullptr;
    bool ending_ = false;
    bool diagnosesAsked_ = false;

    void signalled();
    void endStep();
};
