/*
 * Copies a window's exchange log to a file the user picks. saveToChosenFile leads through the step
 * and takes the file question as a function, so the dialog can be replaced by another source of
 * the name.
 */
#include "units/frame/UnitLog.h"

#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "units/frame/FrameTexts.h"

#include <QFileDialog>

namespace UnitLog {

std::string path(std::string_view logName)
{
    // No separator is added, so ProgramDir has to end with one.
    return Hub().ProgramDir + "LOG/" + std::string(logName) + ".log";
}

bool save(std::string_view logName, const std::string& target, ExchangeLog::AfterCopy after)
{
    // Under the log's own lock: the open log when it is this window's, else the file on disk.
    return Hub().LogFile.copyFile(path(logName), target, after);
}

ChooseFile fileDialog(QWidget* parent)
{
    // The function keeps the bare parent pointer and must not be called after that widget is gone.
    return [parent] {
        using namespace frametexts;
        // Only the filter text before the first '|' is handed to the dialog.
        QFileDialog dialog(parent, QString::fromUtf8(kSaveLogTitle), QString::fromStdString(Hub().ProgramDir + "LOG"),
                           QString::fromUtf8(kSaveLogFilter).section(u'|', 0, 0));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("log"));
        dialog.selectFile(QStringLiteral("*.log"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
}

QString saveToChosenFile(std::string_view logName, ExchangeLog::AfterCopy after, const ChooseFile& choose)
{
    // Logging stays off from before the dialog opens until the copy is done.
    COMPortFunc.LogEnabled = 0;
    // A missing choose function counts as a cancelled dialog.
    const QString target = choose ? choose() : QString();
    QString message;
    if (!target.isEmpty())
        message = QString::fromUtf8(save(logName, target.toStdString(), after) ? frametexts::kLogSaved
                                                                               : frametexts::kLogSaveFailed);
    COMPortFunc.LogEnabled = 1;
    return message;
}

} // namespace UnitLog
