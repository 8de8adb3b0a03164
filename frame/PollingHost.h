#pragma once

#include <QString>

#include <atomic>
#include <memory>

class QObject;

// What a polling thread asks of the window that owns it: the engine window and every unit window.
// Every function runs on the GUI thread: the thread calls them through WorkerThread::synchronize or
// post (in the context of hostContext()), never directly.
class PollingHost
{
  public:
    virtual ~PollingHost() = default;

    virtual void ShowSearching() = 0;
    virtual void ShowConnecting(const QString& portText) = 0;
    virtual void ClearErrorGrid() = 0;
    // The controls only: the port is already closed when this runs.
    virtual void FinishDiagnosis(const QString& portStatus, bool connected) = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setProgress(int position) = 0; // -1 hides the progress bar
    virtual void showWarning(const QString& text) = 0;
    virtual void showErrorBox(const QString& caption, const QString& text) = 0; // modal
    virtual void showErrorNote(const QString& caption,
                               const QString& text) = 0; // the same box, not waited for
    // The unit answers (connected, or the link restored) or no longer does (link lost, diagnosis ended).
    virtual void setUnitConnected(bool) {}
    // What the window shows was read over a link that is lost now (false), or is read again (true).
    virtual void setReadoutsCurrent(bool) {}
    // The link is lost, and a box holds it until the user closes it: the thread takes the loss (and stops
    // what it stops at a loss) only then.
    virtual void linkLostUnderBox() {}
    // The unit answers, yet refuses what the window asks or is another unit than the window's (true): what
    // the window shows is not its reading, and no request of the user's goes to it; answers again (false).
    virtual void setUnitRefusing(bool) {}
    // Where the answers tell which unit sent them: a restored link waits for them to tell the unit again
    // (false), or they have (true); meanwhile no request of the user's goes to the unit.
    virtual void setUnitTold(bool) {}
    // The read-outs are not polled for a while (true), though the link holds; polled again (false).
    virtual void holdReadouts(bool) {}
    // Every read-out back to what it shows unread, the trouble codes gone: the link was restored, perhaps
    // to another unit at the address, which is read again.
    virtual void forgetReadOuts() {}
    // The diagnosis ends with a release the unit never confirmed: its end says that the output may be on.
    virtual void sayOutputsLeftOn() {}
    // The unit refused a release again and again (the box says so with its reason, and stays until closed);
    // it took one such release after all (the box goes).
    virtual void releaseRefused(const QString&) {}
    virtual void releaseTaken() {}
    // A write the user started failed (its failure text), or a later one went through (empty): a failure
    // stays said until the next start.
    virtual void showWriteFailure(const QString&) {}

    // The object whose lifetime bounds the posted steps.
    virtual QObject* hostContext() = 0;
    // Status panel 1 shows the window's messages and the thread's: a count of the writes to it, taken with
    // the context, which the thread may read while the window goes.
    virtual std::shared_ptr<const std::atomic<unsigned>> messageWrites() const = 0;
};
