#pragma once

#include "link/LinkOwner.h"
#include "link/ResearchInput.h"
#include "link/ResearchPane.h"
#include "platform/WorkerThread.h"

#include <cstdint>
#include <string>

// What the research and the address scan share: the job, the link ownership for the run, the pane.
class ResearchThread : public WorkerThread
{
  public:
    ResearchThread(ResearchJob job, ResearchPane pane, LinkOwner owner);

  protected:
    void execute() final;
    // The work between opening the port (and the opening pause) and closing it.
    virtual void run() = 0;

    void append(const std::string& line) const;
    void setLine(int index, const std::string& line) const;
    void clear() const;
    // StopCommunication to the address; a closing request: its waits ignore stop.
    void stopCommunication(uint8_t address) const;

    const ResearchJob job_;

  private:
    const ResearchPane pane_;
    LinkOwner owner_;

    void post(std::function<void()> fn) const;
};

// Sends the typed request once, again and again, or with one byte stepped through its values.
class Research : public ResearchThread
{
  public:
    using ResearchThread::ResearchThread;
    ~Research() override;

  private:
    void run() override;
    // One exchange; false when the link is lost or stop ended a wait.
    bool exchange(bool reportSilence);
};

// Wakes each address from the typed one up to 0xFF and lists those that answer.
class ScanAddr : public ResearchThread
{
  public:
    using ResearchThread::ResearchThread;
    ~ScanAddr() override;

  private:
    void run() override;
};
