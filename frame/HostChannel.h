#pragma once

#include "frame/PendingRequests.h"
#include "frame/PollingHost.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class WorkerThread;

// How a polling thread's worker reaches its window: by posting or by synchronize, never by a call into it
// (a unit may be destroying the window while its thread ends). Status panel texts go only when they change.
class HostChannel
{
  public:
    static constexpr int kSharedPanel = 1; // messages: the window writes it too
    static constexpr int kReasonPanel = 2; // why a connection failed, where the progress bar lies otherwise

    HostChannel(WorkerThread& thread, PollingHost& host);

    void setPanel(int panel, const QString& text);
    // Panel 3 forgets its text: the next one goes out even when it is the same.
    void forgetPanel(int panel);
    // Status panel 3: "Интервал: <ms>мс".
    void showInterval(int64_t shownMs);
    void postProgress(int position);
    void postWarning(const QString& text);
    // The clicks still unsent are dropped, and the user told.
    void sayUnsent(PendingRequests* pending);
    void showBox(const QString& caption, const QString& text); // waits until closed (or stop)
    void synchronizeHost(const std::function<void(PollingHost&)>& step);
    // Runs the step on the GUI thread later, unless the window has gone by then.
    void postHost(std::function<void(PollingHost&)> step);
    void postConnected(bool connected);
    // The loss the thread has just taken (its count in pending): the window hears of it with the link down.
    void postLoss(PendingRequests* pending, unsigned losses);
    PollingHost& host() { return host_; }
    QObject* context() const { return context_; }

  private:
    WorkerThread& thread_;
    PollingHost& host_;
    // Taken when the channel is made, on the GUI thread.
    QObject* const context_;
    QString panelTexts_[4]; // what this thread last sent, not sent again
    // The writes to the shared panel, and their count once this thread's last text there was shown: while
    // the two agree, the panel still shows that text.
    const std::shared_ptr<const std::atomic<unsigned>> messageWrites_;
    const std::shared_ptr<std::atomic<unsigned>> messageShownAt_ =
        std::make_shared<std::atomic<unsigned>>(~0u);
};
