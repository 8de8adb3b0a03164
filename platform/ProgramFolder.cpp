/*
 * Picks the folder for the program's files, taking the first candidate that fits, and creates the
 * subfolders inside it.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace

std::string programFolder()
{
    const QString override = qEnvironmentVariable("QUILLMAR_HOME");
    if (!override.isEmpty()) {
        // Creates missing parents too. The result is not checked, so the path is returned even
        // when creation fails.
        QDir().mkpath(override);
        return withSlash(override).toStdString();
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    // applicationDirPath needs the QCoreApplication object, so that must be constructed before
    // this call.
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return withSlash(exeDir).toStdString();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quillmar";
    QDir().mkpath(data);
    return withSlash(data).toStdString();
}

void makeProgramSubfolders(const std::string& dir)
{
    const QDir base(QString::fromStdString(dir));
    for (const char* name : {"INI", "LOG"}) {
        if (!base.exists(name))
            base.mkdir(name);
    }
}
