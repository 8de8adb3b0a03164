#include "frame/HostChannel.h"

#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"

HostChannel::HostChannel(WorkerThread& thread, PollingHost& host)
    : thread_(thread), host_(host), context_(host.hostContext()), messageWrites_(host.messageWrites())
{
}

// The window writes panel 1 too (a saved log): a text for it goes again once the window wrote there
// since, so that the next answer shows "data received" again instead of the window's older message.
void HostChannel::setPanel(int panel, const QString& text)
{
    if (panel < 0 || panel >= 4)
        return;
    const bool overwritten = panel == kSharedPanel && messageWrites_->load() != messageShownAt_->load();
    if (panelTexts_[panel] == text && !overwritten)
        return;
    panelTexts_[panel] = text;
    postHost([panel, text, writes = messageWrites_, shownAt = messageShownAt_](PollingHost& host) {
        host.setStatusText(panel, text);
        if (panel == kSharedPanel)
            shownAt->store(writes->load());
    });
}

void HostChannel::forgetPanel(int panel)
{
    if (panel >= 0 && panel < 4)
        panelTexts_[panel].clear();
}

void HostChannel::showInterval(int64_t shownMs)
{
    setPanel(3, t(frametexts::kInterval) + QString::number(shownMs) + t(frametexts::kMs));
}

void HostChannel::postProgress(int position)
{
    postHost([position](PollingHost& host) { host.setProgress(position); });
}

void HostChannel::postWarning(const QString& text)
{
    postHost([text](PollingHost& host) { host.showWarning(text); });
}

void HostChannel::sayUnsent(PendingRequests* pending)
{
    if (!pending)
        return;
    if (const QString unsent = pending->takeUnsent(); !unsent.isEmpty())
        postWarning(unsent);
}

void HostChannel::showBox(const QString& caption, const QString& text)
{
    synchronizeHost([caption, text](PollingHost& host) { host.showErrorBox(caption, text); });
}

void HostChannel::postHost(std::function<void(PollingHost&)> step)
{
    PollingHost* host = &host_;
    WorkerThread::post([host, step = std::move(step)] { step(*host); }, context_);
}

void HostChannel::synchronizeHost(const std::function<void(PollingHost&)>& step)
{
    PollingHost* host = &host_;
    thread_.synchronize([host, step] { step(*host); });
}

void HostChannel::postConnected(bool connected)
{
    postHost([connected](PollingHost& host) { host.setUnitConnected(connected); });
}

// The window drops what it had left unsent before it takes the loss as heard of: a request it keeps after
// that was confirmed with the link shown down, never in the gap.
void HostChannel::postLoss(PendingRequests* pending, unsigned losses)
{
    postHost([pending, losses](PollingHost& host) {
        host.setUnitConnected(false);
        if (pending)
            pending->heardOfLoss(losses);
    });
}
