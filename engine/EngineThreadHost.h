#pragma once

#include "engine/decode/EngineDisplay.h"

#include <QString>

#include <string>

class QObject;

// What the engine polling thread asks of its window. Every function runs on the GUI thread: the thread
// calls them through WorkerThread::synchronize or post, never directly.
class EngineThreadHost
{
  public:
    virtual ~EngineThreadHost() = default;

    virtual void ShowSearching() = 0;
    virtual void ShowConnecting(const QString& portText) = 0;
    virtual void ClearErrorGrid() = 0;
    // The controls only: the port is already closed when this runs.
    virtual void FinishDiagnosis(const QString& portStatus, bool connected) = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setProgress(int position) = 0; // -1 hides the progress bar
    virtual void showWarning(const QString& text) = 0;
    virtual void showErrorBox(const QString& caption, const QString& text) = 0; // modal

    // The display steps the answer thread runs, and the object whose lifetime bounds posted steps.
    virtual EngineDisplay answerDisplay() = 0;
    virtual QObject* hostContext() = 0;
};
