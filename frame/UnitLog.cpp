/*
 * Locates a window's log, turns its failures into boxes on the window and copies it to a file the
 * user picks. saveToChosenFile drives the copying: it checks that there is a log, lets the
 * ChooseFile callback name the target and hands both to save, which words the outcome. The log
 * object and the program folder come from Hub().
 */
#include "frame/UnitLog.h"

#include "frame/FrameTexts.h"
#include "frame/PollingHost.h"
#include "link/FileErrorText.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/WorkerThread.h"

#include <QFile>
#include <QFileDialog>

namespace UnitLog {

namespace {

const char* text(ExchangeLog::Failure failure)
{
    return failure == ExchangeLog::Failure::Create ? FileErrorText::kCannotCreate
                                                   : FileErrorText::kCannotWrite;
}

// Why the copy failed: the log chosen as its own copy, a read-only file left as it is, or the system's word.
std::string reason(const ExchangeLog::CopyResult& copy)
{
    // The flags go before errnum: a read-only log chosen as its own copy is told as the running
    // log.
    if (copy.ontoItself)
        return FileErrorText::kRunningLog;
    if (copy.readOnlyTarget)
        return FileErrorText::kReadOnlyFile;
    return FileErrorText::reason(copy.errnum);
}

} // namespace

std::string path(std::string_view logName)
{
    return Hub().ProgramDir + "LOG/" + std::string(logName) + ".log";
}

ExchangeLog::FailureReport failureBox(PollingHost* host, QObject* context)
{
    // host is held as a bare pointer; context ties the posted box to the window's life, so the two
    // must belong together.
    return [host, context](ExchangeLog::Failure failure, const std::string& path, int errnum) {
        // Worded here, not in the posted step, because path is only a reference; the step carries
        // its own copy of the message.
        const QString message = QString::fromStdString(
            FileErrorText::withReason(text(failure), path, FileErrorText::reason(errnum)));
        WorkerThread::post(
            [host, message] { host->showErrorNote(QString::fromUtf8(FileErrorText::kCaption), message); },
            context);
    };
}

ChooseFile fileDialog(QWidget* parent)
{
    return [parent] {
        using namespace frametexts;
        // The filter is cut at its first bar: "Logs (*.log)|*.log" would give "Logs (*.log)".
        QFileDialog dialog(parent, QString::fromUtf8(kSaveLogTitle),
                           QString::fromStdString(Hub().ProgramDir + "LOG"),
                           QString::fromUtf8(kSaveLogFilter).section(u'|', 0, 0));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets this one: "trace" becomes "trace.log".
        dialog.setDefaultSuffix(QStringLiteral("log"));
        dialog.selectFile(QStringLiteral("*.log"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
}

namespace {

// Under the log's own lock: the open log when it is this window's, else the file on disk.
SaveMessage save(std::string_view logName, const std::string& target, ExchangeLog::AfterCopy after)
{
    using namespace frametexts;
    ExchangeLog::CopyResult copy;
    if (Hub().LogFile.copyFile(path(logName), target, after, &copy))
        return {QString::fromUtf8(copy.incomplete ? kLogSavedIncomplete : kLogSaved)};
    // At the target, or else the log itself could not be read.
    const bool atTarget = copy.targetFailure.has_value();
    const std::string message =
        atTarget ? FileErrorText::withReason(text(*copy.targetFailure), target, reason(copy))
                 : FileErrorText::withReason(FileErrorText::kCannotRead, path(logName), reason(copy));
    return {QString::fromStdString(message), true};
}

} // namespace

SaveMessage saveToChosenFile(std::string_view logName, ExchangeLog::AfterCopy after, const ChooseFile& choose)
{
    if (!Hub().LogFile.holdsLog(path(logName)))
        return {QString::fromUtf8(frametexts::kLogNothingToSave)};
    // Logging stays off until the copy has ended; a return placed before it is set back to 1 would
    // leave it off.
    COMPortFunc.LogEnabled = 0;
    const QString target = choose ? choose() : QString();
    SaveMessage message;
    // After a cancelled dialog the message keeps its defaults, an empty text and no file error.
    if (!target.isEmpty())
        message = save(logName, QFile::encodeName(target).toStdString(), after);
    COMPortFunc.LogEnabled = 1;
    return message;
}

} // namespace UnitLog
