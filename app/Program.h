#pragma once

#include "app/TMainForm.h"
#include "frame/ReleaseLedger.h"

class EndSignals;

// The program's windows and services as they are set up at start and taken down at the end: the main
// window with its dialogs, the engine and unit windows' wiring, the short messages, and the end of the
// program by signal. Needs the application object; the caller shows the main window and runs the event loop.
class Program
{
  public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TMainForm& mainForm() { return mainForm_; }
    // What the units are owed; every diagnosis window the program makes is handed it.
    ReleaseLedger& releases() { return releases_; }

  private:
    ReleaseLedger releases_; // outlives every window
    TMainForm mainForm_;
    EndSignals* endSignals_ = nullptr;

    void releaseAtEnd();
    void tryAgain(const ReleasePlace& place);
};
