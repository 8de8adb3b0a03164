#pragma once

#include <QString>

class QObject;

// What a unit window's polling thread asks of its window for the link: searching, connecting, the status
// panels, the short message and the error box, and the end of the diagnosis. Every function runs on the
// GUI thread: the thread calls them through WorkerThread::synchronize or post, never directly.
class UnitThreadHost
{
  public:
    virtual ~UnitThreadHost() = default;

    virtual void ShowSearching() = 0;
    virtual void ShowConnecting(const QString& portText) = 0;
    // The controls only: the port is already closed when this runs.
    virtual void FinishDiagnosis(const QString& portStatus, bool connected) = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setProgress(int position) = 0; // -1 hides the progress bar
    virtual void showWarning(const QString& text) = 0;
    virtual void showErrorBox(const QString& caption, const QString& text) = 0; // modal

    // The object whose lifetime bounds the steps posted to the window.
    virtual QObject* hostContext() = 0;
};
