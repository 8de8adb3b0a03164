#include "frame/PlaceholderThread.h"

#include "frame/FrameTexts.h"
#include "frame/UnitLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"

void PlaceholderThread::execute()
{
    Hub().SyncDecoding = 1;
    // Nothing is exchanged: a connection left from an earlier diagnosis must not read as this one's.
    COMPortFunc.Connected = 0;
    PollingHost* host = host_;
    Hub().LogFile.setFailureReport(UnitLog::failureBox(host, context_));
    const bool logOpen = Hub().LogFile.create(UnitLog::path(logName_));
    Hub().LogFile.setFailureReport(nullptr);
    const QString logText = QString::fromUtf8(logOpen ? frametexts::kFileOpened : frametexts::kFileOpenError);
    post([host, logText] { host->setStatusText(1, logText); }, context_);
    synchronize([host] { host->ShowSearching(); });
    if (Live().KLineAdapter) {
        const QString text = QString::fromUtf8(frametexts::kElmOnly);
        post([host, text] { host->showWarning(text); }, context_);
    }
    Hub().LogFile.close();
    Hub().SyncDecoding = 0;
    const QString status = QString::fromStdString(COMPortFunc.PortStatus());
    // With the ELM327 nothing was tried either: the outcome says so instead of a failed connection.
    const QString outcome = Live().KLineAdapter ? QString() : t(frametexts::kNoExchange);
    post(
        [host, status, outcome] {
            host->FinishDiagnosis(status, false);
            if (!outcome.isEmpty())
                host->setStatusText(1, outcome);
        },
        context_);
}
