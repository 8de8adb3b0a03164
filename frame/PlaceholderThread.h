#pragma once

#include "frame/PollingHost.h"
#include "platform/WorkerThread.h"

#include <string>

// The diagnosis of a unit this program cannot talk to yet, or not over the K-Line: it creates the
// window's log anew (LOG/<name>.log), tells the user when the K-Line adapter is chosen and ends without
// opening the port.
class PlaceholderThread : public WorkerThread
{
  public:
    PlaceholderThread(PollingHost* host, std::string logName)
        : host_(host), context_(host->hostContext()), logName_(std::move(logName))
    {
    }
    ~PlaceholderThread() override { stopAndJoin(); }

  protected:
    void execute() override;

  private:
    PollingHost* host_;
    QObject* const context_; // taken on the GUI thread: the worker never calls into the window
    std::string logName_;
};
